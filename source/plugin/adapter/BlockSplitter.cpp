#include "BlockSplitter.h"

BlockSplitter::BlockSplitter (juce::AudioProcessor& processorToUse, const juce::AudioParameterBool& bypassToFollow)
    : processor (processorToUse), bypass (bypassToFollow)
{
}

void BlockSplitter::render (float* const* channels, int numChannels, std::uint32_t start, std::uint32_t numFrames) noexcept
{
    jassert (numChannels <= maxChannels);
    float* run[maxChannels] {};
    const auto count = std::min (numChannels, maxChannels);

    for (int channel = 0; channel < count; ++channel)
        run[channel] = channels[channel] + start;

    // A buffer that refers to fewer channels than its own space holds allocates nothing.
    juce::AudioBuffer<float> buffer (run, count, (int) numFrames);
    juce::MidiBuffer noMidi;

    if (bypass.get())
        processor.processBlockBypassed (buffer, noMidi);
    else
        processor.processBlock (buffer, noMidi);
}
