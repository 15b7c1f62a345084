// Arbitrary bytes as the renderer's input file: its header checks, JUCE's readers behind them and
// every sample the reader then offers.

#include "AudioFiles.h"
#include "FuzzChecks.h"

#include <cstdint>

namespace
{
// Enough to pass through every branch of the readers; a tiny FLAC may decode to millions.
constexpr juce::int64 mostSamplesRead = 1 << 18;

void readAll (juce::AudioFormatReader& reader)
{
    juce::AudioBuffer<float> buffer ((int) reader.numChannels, 4096);
    const auto length = juce::jmin (reader.lengthInSamples, mostSamplesRead);

    for (juce::int64 position = 0; position < length; position += buffer.getNumSamples())
        reader.read (&buffer, 0, (int) juce::jmin ((juce::int64) buffer.getNumSamples(), length - position), position, true, true);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static const juce::TemporaryFile input (".audio");
    static AudioFiles files;

    if (! input.getFile().replaceWithData (data, size))
        return 0;

    std::unique_ptr<juce::AudioFormatReader> reader;

    if (files.openReader (input.getFile(), reader).failed())
        return 0;

    fuzzcheck::require (reader->lengthInSamples > 0 && reader->numChannels >= 1 && reader->numChannels <= 2, "an opened file holds audio in one or two channels");

    // A WAV or AIFF frame takes at least a byte: no header may promise more audio than the file holds.
    if (dynamic_cast<juce::FlacAudioFormat*> (&files.formatOf (*reader)) == nullptr)
        fuzzcheck::require (reader->lengthInSamples <= (juce::int64) size, "no more WAV or AIFF frames than bytes");

    readAll (*reader);
    return 0;
}
