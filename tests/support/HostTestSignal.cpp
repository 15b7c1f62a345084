#include "HostTestSignal.h"

#include <cmath>

namespace hosttest
{
juce::AudioBuffer<float> makeInput (int numChannels)
{
    juce::AudioBuffer<float> input (numChannels, numSamples);
    juce::Random random (44);

    for (int channel = 0; channel < numChannels; ++channel)
    {
        const auto low = 68.0 * (1.0 + 0.25 * channel);
        auto* samples = input.getWritePointer (channel);

        for (int i = 0; i < numSamples; ++i)
        {
            const auto t = i / sampleRate;
            const auto tone = 0.4 * std::sin (juce::MathConstants<double>::twoPi * low * t)
                              + 0.2 * std::sin (juce::MathConstants<double>::twoPi * 3100.0 * t);
            samples[i] = (float) tone + 0.1f * (random.nextFloat() - 0.5f);
        }
    }

    return input;
}

juce::AudioBuffer<float> render (juce::AudioProcessor& processor, const juce::AudioBuffer<float>& input, int numOutputs, int samplesPerBlock)
{
    const auto numInputs = input.getNumChannels();
    juce::AudioBuffer<float> output (numOutputs, numSamples);
    juce::AudioBuffer<float> block (juce::jmax (numInputs, numOutputs), samplesPerBlock);
    juce::MidiBuffer midi;

    for (int start = 0; start < numSamples; start += samplesPerBlock)
    {
        const auto length = juce::jmin (samplesPerBlock, numSamples - start);
        block.setSize (block.getNumChannels(), length, false, false, true);
        block.clear();

        for (int channel = 0; channel < numInputs; ++channel)
            block.copyFrom (channel, 0, input, channel, start, length);

        processor.processBlock (block, midi);

        for (int channel = 0; channel < numOutputs; ++channel)
            output.copyFrom (channel, start, block, channel, 0, length);
    }

    return output;
}

void writeBuffer (const juce::AudioBuffer<float>& buffer, const juce::File& file)
{
    juce::MemoryOutputStream out;
    out.writeInt (buffer.getNumChannels());
    out.writeInt (buffer.getNumSamples());

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        out.write (buffer.getReadPointer (channel), (size_t) buffer.getNumSamples() * sizeof (float));

    file.replaceWithData (out.getData(), out.getDataSize());
}

juce::AudioBuffer<float> readBuffer (const juce::File& file)
{
    juce::FileInputStream in (file);

    if (! in.openedOk())
        return {};

    const auto numChannels = in.readInt();
    const auto length = in.readInt();
    const auto bytesPerChannel = (size_t) length * sizeof (float);

    if (numChannels <= 0 || length <= 0 || in.getNumBytesRemaining() != (juce::int64) (bytesPerChannel * (size_t) numChannels))
        return {};

    juce::AudioBuffer<float> buffer (numChannels, length);

    for (int channel = 0; channel < numChannels; ++channel)
        in.read (buffer.getWritePointer (channel), (int) bytesPerChannel);

    return buffer;
}

juce::String referenceName (int numInputs, int numOutputs)
{
    return "reference-" + juce::String (numInputs) + "-" + juce::String (numOutputs) + ".f32";
}

std::vector<int> callLengths (const std::vector<int>& blockSizes)
{
    std::vector<int> lengths;
    juce::Random sizes (27);

    for (int start = 0, call = 0; start < numSamples; ++call)
    {
        const auto pattern = blockSizes[(size_t) call % blockSizes.size()];
        lengths.push_back (juce::jmin (pattern > 0 ? pattern : 1 + sizes.nextInt (700), numSamples - start));
        start += lengths.back();
    }

    return lengths;
}

float largestDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    jassert (a.getNumChannels() == b.getNumChannels() && a.getNumSamples() == b.getNumSamples());
    auto largest = 0.0f;

    for (int channel = 0; channel < a.getNumChannels(); ++channel)
        for (int i = 0; i < a.getNumSamples(); ++i)
            largest = juce::jmax (largest, std::abs (a.getSample (channel, i) - b.getSample (channel, i)));

    return largest;
}
} // namespace hosttest
