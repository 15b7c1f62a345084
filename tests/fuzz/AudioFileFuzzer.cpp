// Arbitrary bytes as the renderer's input file: its header checks, libsndfile's readers behind
// them, the metadata and every sample the reader then offers.

#include "AudioFiles.h"
#include "FuzzChecks.h"

#include <cstdint>

namespace
{
// Enough to pass through every branch of the readers; a tiny FLAC may decode to millions.
constexpr juce::int64 mostSamplesRead = 1 << 18;

void readAll (SoundFileReader& reader)
{
    juce::AudioBuffer<float> buffer (reader.getNumChannels(), 4096);
    const auto length = juce::jmin (reader.getLength(), mostSamplesRead);

    for (juce::int64 position = 0; position < length; position += buffer.getNumSamples())
        reader.read (buffer, (int) juce::jmin ((juce::int64) buffer.getNumSamples(), length - position));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static const juce::TemporaryFile input (".audio");
    static AudioFiles files;

    if (! input.getFile().replaceWithData (data, size))
        return 0;

    std::unique_ptr<SoundFileReader> reader;

    if (files.openReader (input.getFile(), reader).failed())
        return 0;

    fuzzcheck::require (reader->getLength() > 0 && reader->getNumChannels() >= 1 && reader->getNumChannels() <= 2, "an opened file holds audio in one or two channels");

    // A plain WAV or AIFF frame takes at least a byte: no header may promise more audio than the
    // file holds. Compressed samples (ADPCM, FLAC) may decode to more.
    if (reader->getContainer() != FileFormat::Container::flac && reader->getCodecName().isEmpty())
        fuzzcheck::require (reader->getLength() <= (juce::int64) size, "no more WAV or AIFF frames than bytes");

    readAll (*reader);
    return 0;
}
