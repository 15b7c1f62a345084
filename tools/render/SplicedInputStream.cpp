/*
 * Serves reads from a memory block first and then from a window of the owned source, through one
 * logical position that stays between 0 and total.
 */
#include "SplicedInputStream.h"

SplicedInputStream::SplicedInputStream (juce::MemoryBlock headerToUse, std::unique_ptr<juce::InputStream> sourceToUse, juce::int64 start, juce::int64 length)
    : header (std::move (headerToUse))
    , source (std::move (sourceToUse))
    , sourceStart (start)
    , total ((juce::int64) header.getSize() + length)
{
}

juce::int64 SplicedInputStream::getTotalLength()
{
    return total;
}

bool SplicedInputStream::isExhausted()
{
    return position >= total;
}

int SplicedInputStream::read (void* destBuffer, int maxBytesToRead)
{
    auto* destination = static_cast<char*> (destBuffer);
    const auto wanted = (int) juce::jlimit ((juce::int64) 0, (juce::int64) juce::jmax (0, maxBytesToRead), total - position);
    const auto headerSize = (juce::int64) header.getSize();
    // Zero once the position is past the header. With a 44-byte header and position 40, a read of
    // 10 takes 4 bytes here and 6 from the source.
    const auto fromHeader = (int) juce::jlimit ((juce::int64) 0, (juce::int64) wanted, headerSize - position);

    if (fromHeader > 0)
        header.copyTo (destination, (int) position, (size_t) fromHeader);

    position += fromHeader;
    return fromHeader + readFromSource (destination + fromHeader, wanted - fromHeader);
}

int SplicedInputStream::readFromSource (char* destination, int count)
{
    // Seeks before each read, as position alone tracks progress. A short read advances it by just
    // the bytes received.
    if (count <= 0 || ! source->setPosition (sourceStart + position - (juce::int64) header.getSize()))
        return 0;

    const auto got = juce::jmax (0, source->read (destination, count));
    position += got;
    return got;
}

juce::int64 SplicedInputStream::getPosition()
{
    return position;
}

bool SplicedInputStream::setPosition (juce::int64 newPosition)
{
    position = juce::jlimit ((juce::int64) 0, total, newPosition);
    return true;
}
