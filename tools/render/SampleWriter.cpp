#include "SampleWriter.h"

namespace
{
// The same dither on every run, so a render repeats bit for bit.
constexpr juce::int64 ditherSeed = 44;
} // namespace

SampleWriter::SampleWriter (const SampleFormat& formatToWrite, bool dither, int numChannels)
    : format (formatToWrite)
    , channels (numChannels)
{
    if (! format.floating)
        quantiser.emplace (format.bits, dither, ditherSeed);
}

juce::int64 SampleWriter::getClippedSamples() const
{
    return quantiser.has_value() ? quantiser->getClippedSamples() : 0;
}

void SampleWriter::interleave (const juce::AudioBuffer<float>& buffer, int count)
{
    const auto size = (size_t) (count * channels);

    if (format.floating)
        floats.resize (size);
    else
        integers.resize (size);

    for (int i = 0; i < count; ++i)
    {
        for (int channel = 0; channel < channels; ++channel)
        {
            const auto sample = buffer.getSample (channel, i);
            const auto at = (size_t) (i * channels + channel);

            if (format.floating)
                floats[at] = sample;
            else
                integers[at] = quantiser->quantise (sample);
        }
    }
}
