#include "Vst3ComponentState.h"

juce::MemoryBlock Vst3ComponentState::of (juce::AudioProcessor& processor)
{
    static constexpr const char* identifier = "JUCEPrivateData";

    juce::MemoryBlock state;
    processor.getStateInformation (state);

    juce::MemoryOutputStream privateData;
    privateData.writeInt64 (0);
    juce::ValueTree bypass (identifier);
    bypass.setProperty ("Bypass", false, nullptr);
    bypass.writeToStream (privateData);
    privateData.writeInt64 ((juce::int64) (privateData.getDataSize() - sizeof (juce::int64)));
    privateData << identifier;

    state.append (privateData.getData(), privateData.getDataSize());
    return state;
}
