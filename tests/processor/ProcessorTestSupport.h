#pragma once

#include "Zp44AudioProcessor.h"

#include <vector>

namespace processortest
{
using Channels = std::vector<std::vector<float>>;

/** Applies a channel layout and a sample rate the way a host does, then prepares. */
inline void prepare (Zp44AudioProcessor& processor, int ins, int outs, double sampleRate, int blockSize)
{
    processor.setPlayConfigDetails (ins, outs, sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
}

/** Noise with a fixed seed, so every run and every processor sees the same signal. */
inline std::vector<float> makeNoise (int numSamples, float amplitude, juce::int64 seed)
{
    juce::Random random (seed);
    std::vector<float> samples ((size_t) numSamples);

    for (auto& sample : samples)
        sample = amplitude * (2.0f * random.nextFloat() - 1.0f);

    return samples;
}

/** A short response: a full-scale first sample followed by decaying noise. */
inline std::vector<float> makeTestResponse (int numSamples)
{
    auto response = makeNoise (numSamples, 0.5f, 7);
    response[0] = 1.0f;

    for (size_t i = 1; i < response.size(); ++i)
        response[i] *= std::exp (-(float) i / 40.0f);

    return response;
}

/** Runs the input (one vector per input channel) through processBlock in blocks of the
        given sizes, cycling through them, and returns the output channels. */
inline Channels process (Zp44AudioProcessor& processor, const Channels& input, const std::vector<int>& blockSizes)
{
    const auto ins = processor.getTotalNumInputChannels();
    const auto outs = processor.getTotalNumOutputChannels();
    const auto total = (int) input.front().size();
    Channels output ((size_t) outs, std::vector<float> ((size_t) total));
    juce::MidiBuffer midi;

    for (int start = 0, block = 0; start < total; ++block)
    {
        const auto n = juce::jmin (blockSizes[(size_t) block % blockSizes.size()], total - start);
        juce::AudioBuffer<float> buffer (juce::jmax (ins, outs), n);
        buffer.clear();

        for (int c = 0; c < ins; ++c)
            buffer.copyFrom (c, 0, input[(size_t) c].data() + start, n);

        processor.processBlock (buffer, midi);

        for (int c = 0; c < outs; ++c)
            std::copy (buffer.getReadPointer (c), buffer.getReadPointer (c) + n, output[(size_t) c].begin() + start);

        start += n;
    }

    return output;
}
} // namespace processortest
