#include "RecordingProcessor.h"

RecordingProcessor::RecordingProcessor (int numParameters)
    : juce::AudioProcessor (BusesProperties().withInput ("In", juce::AudioChannelSet::stereo()).withOutput ("Out", juce::AudioChannelSet::stereo()))
{
    for (int index = 0; index < numParameters; ++index)
    {
        const auto id = "p" + juce::String (index);
        addParameter (new juce::AudioParameterFloat (juce::ParameterID { id, 1 }, id, 0.0f, 1.0f, 0.5f));
    }
}

void RecordingProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    record (buffer, false);
}

void RecordingProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    record (buffer, true);
}

void RecordingProcessor::record (const juce::AudioBuffer<float>& buffer, bool bypassed)
{
    blocks.push_back ({ buffer.getNumSamples(), bypassed, buffer.getNumSamples() > 0 ? buffer.getSample (0, 0) : 0.0f });

    if (onBlock != nullptr)
        onBlock (blocks.back());
}

void RecordingProcessor::getStateInformation (juce::MemoryBlock& block)
{
    block.replaceAll (state.data(), state.size());
}

void RecordingProcessor::setStateInformation (const void* data, int size)
{
    restored.assign (static_cast<const char*> (data), (size_t) size);

    if (onRestore != nullptr)
        onRestore();
}
