#include "AudioFiles.h"

#include "ChunkScanner.h"
#include "FlacSampleCounter.h"
#include "SplicedInputStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr const char* unreadable = " is not a WAV, AIFF or FLAC file that can be read";

// The WAV format tag in a well-formed header's fmt chunk; 0 when there is none.
int waveFormatTag (const juce::MemoryBlock& header)
{
    const auto* bytes = static_cast<const char*> (header.getData());

    if (header.getSize() < 22 || std::memcmp (bytes, "RIFF", 4) != 0 || std::memcmp (bytes + 12, "fmt ", 4) != 0)
        return 0;

    return juce::ByteOrder::littleEndianShort (bytes + 20);
}
} // namespace

juce::Result AudioFiles::openReader (const juce::File& file, std::unique_ptr<SoundFileReader>& reader)
{
    // /dev/stdin, a named pipe or a process substitution (<(sox ...)) has no size to check.
    if (isPipe (file))
        return openPipe (file.getFullPathName(), ::open (file.getFullPathName().toRawUTF8(), O_RDONLY), true, reader);

    warnings.clear();
    metadata = {};
    const auto checked = checkInputFile (file);

    if (checked.failed())
        return checked;

    const auto name = file.getFullPathName();
    auto fileStream = std::make_unique<juce::FileInputStream> (file);

    if (fileStream->failedToOpen())
        return juce::Result::fail ("cannot read " + name + ": " + fileStream->getStatus().getErrorMessage());

    std::unique_ptr<juce::InputStream> stream = std::move (fileStream);
    juce::MemoryBlock header;

    if (auto layout = ChunkScanner::scan (*stream))
    {
        if (layout->problem.isNotEmpty())
            return juce::Result::fail (name + " " + layout->problem);

        warnings = layout->warnings;
        header = layout->header;
        stream = std::make_unique<SplicedInputStream> (std::move (layout->header), std::move (stream), layout->audioStart, layout->audioBytes);
    }

    juce::String problem;
    reader = SoundFileReader::open (std::move (stream), problem);

    if (reader == nullptr)
        return juce::Result::fail (describeUnreadable (name, header, problem));

    if (const auto opened = checkOpened (name, reader.get()); opened.failed())
        return opened;

    if (reader->getContainer() == FileFormat::Container::flac)
        limitToDecodedLength (file, *reader);

    if (reader->getLength() == 0)
        return juce::Result::fail (name + " holds no audio");

    metadata = readMetadata (file);
    return juce::Result::ok();
}

juce::Result AudioFiles::openStandardInput (std::unique_ptr<SoundFileReader>& reader)
{
    if (isatty (STDIN_FILENO) != 0)
        return juce::Result::fail ("the input '-' is standard input, which is a terminal; pipe a WAV file into it (sox IN -t wav - | zp44-render - OUT)");

    return openPipe ("standard input", STDIN_FILENO, false, reader);
}

juce::Result AudioFiles::openPipe (const juce::String& name, int descriptor, bool closeWhenDone, std::unique_ptr<SoundFileReader>& reader)
{
    warnings.clear();
    metadata = {};
    juce::String problem;
    reader = SoundFileReader::openPipe (descriptor, closeWhenDone, problem);

    if (reader == nullptr)
        return juce::Result::fail (name + unreadable + " (" + problem + ")");

    metadata = reader->getMetadata();
    return checkOpened (name, reader.get());
}

bool AudioFiles::isPipe (const juce::File& file)
{
    struct stat status
    {
    };
    return stat (file.getFullPathName().toRawUTF8(), &status) == 0 && (S_ISFIFO (status.st_mode) || S_ISCHR (status.st_mode));
}

const juce::StringArray& AudioFiles::getWarnings() const
{
    return warnings;
}

const Metadata& AudioFiles::getMetadata() const
{
    return metadata;
}

juce::Result AudioFiles::checkOpened (const juce::String& name, const SoundFileReader* reader)
{
    if (reader->getNumChannels() > 2)
        return juce::Result::fail (name + " has " + juce::String (reader->getNumChannels())
                                   + " channels; ZP44 takes mono or stereo. Split it into mono or stereo files first, "
                                     "for example with sox: sox INPUT front.wav remix 1 2");

    return juce::Result::ok();
}

juce::String AudioFiles::describeUnreadable (const juce::String& name, const juce::MemoryBlock& header, const juce::String& problem)
{
    const auto tag = waveFormatTag (header);

    // libsndfile decodes the common codecs (µ-law, A-law, ADPCM); one it does not is named by
    // its tag, which is what a converter's documentation lists.
    if (tag > 3 && tag != 0xfffe)
        return name + " holds samples in an encoding zp44-render does not decode (WAV format tag 0x" + juce::String::toHexString (tag).paddedLeft ('0', 4)
               + "); convert it to PCM first, for example: sox " + name.quoted() + " -e signed-integer converted.wav";

    juce::ignoreUnused (problem);
    return name + unreadable;
}

Metadata AudioFiles::readMetadata (const juce::File& file)
{
    SF_INFO info {};
    auto* opened = sf_open (file.getFullPathName().toRawUTF8(), SFM_READ, &info);

    if (opened == nullptr)
        return {};

    auto read = Metadata::read (opened);
    sf_close (opened);
    return read;
}

void AudioFiles::limitToDecodedLength (const juce::File& file, SoundFileReader& reader)
{
    const auto decoded = FlacSampleCounter::count (file);

    if (decoded < 0 || decoded >= reader.getLength())
        return;

    warnings.add ("the FLAC stream ends after " + juce::String (decoded) + " samples per channel, not the " + juce::String (reader.getLength())
                  + " its header gives; reading those");
    reader.limitLength (decoded);
}

juce::Result AudioFiles::checkInputFile (const juce::File& file)
{
    const auto name = file.getFullPathName();

    // Tested first because existsAsFile is false for a folder too, which would then be reported as
    // missing.
    if (file.isDirectory())
        return juce::Result::fail (name + " is a folder, not an audio file");

    if (! file.existsAsFile())
        return juce::Result::fail (name + " does not exist");

    if (file.getSize() == 0)
        return juce::Result::fail (name + " is empty");

    return juce::Result::ok();
}
