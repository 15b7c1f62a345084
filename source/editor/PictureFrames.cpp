#include "PictureFrames.h"

#include <cstring>

namespace
{
constexpr char magic[] = "ZP44FRM1";
constexpr size_t magicSize = sizeof (magic) - 1;
constexpr size_t wordSize = 4;

// More than any strip has; a damaged count is refused before anything is allocated for it.
constexpr juce::uint32 maximumFrames = 4096;
} // namespace

PictureFrames::PictureFrames (const void* data, size_t size)
{
    const auto* bytes = static_cast<const char*> (data);

    if (bytes == nullptr || size < magicSize + wordSize || std::memcmp (bytes, magic, magicSize) != 0)
        return;

    const auto count = juce::ByteOrder::littleEndianInt (bytes + magicSize);
    const auto indexEnd = magicSize + wordSize * (1 + (size_t) count);

    if (count > maximumFrames || indexEnd > size)
        return;

    std::vector<size_t> ends;
    size_t previous = 0;

    for (size_t i = 0; i < count; ++i)
    {
        const auto end = (size_t) juce::ByteOrder::littleEndianInt (bytes + magicSize + wordSize * (1 + i));

        if (end < previous || end > size - indexEnd)
            return;

        ends.push_back (previous = end);
    }

    frameData = bytes + indexEnd;
    frameEnds = std::move (ends);
}

juce::Image PictureFrames::decode (int frame) const
{
    if (frame < 0 || frame >= getNumFrames())
        return {};

    const auto begin = frame == 0 ? size_t (0) : frameEnds[(size_t) frame - 1];
    return juce::ImageFileFormat::loadFrom (frameData + begin, frameEnds[(size_t) frame] - begin);
}

juce::MemoryBlock PictureFrames::encode (const juce::Image& strip, int frameCount)
{
    jassert (frameCount > 0 && strip.getHeight() % frameCount == 0);
    const auto frameHeight = strip.getHeight() / frameCount;
    juce::MemoryOutputStream pngs;
    juce::MemoryOutputStream block;
    block.write (magic, magicSize);
    block.writeInt (frameCount);

    for (int k = 0; k < frameCount; ++k)
    {
        juce::PNGImageFormat().writeImageToStream (strip.getClippedImage ({ 0, k * frameHeight, strip.getWidth(), frameHeight }), pngs);
        block.writeInt ((int) pngs.getDataSize());
    }

    block << pngs.getMemoryBlock();
    return block.getMemoryBlock();
}
