#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The bytes JUCE 7's VST3 wrapper gives IComponent::getState for a processor: the processor's
    state block, then the wrapper's private data (a zero, a value tree holding the bypass of the
    wrapper's own bypass parameter, its size and the identifier "JUCEPrivateData"), which the
    wrapper's setState strips again before the processor sees the block. */
class Vst3ComponentState final
{
public:
    static juce::MemoryBlock of (juce::AudioProcessor& processor);

private:
    Vst3ComponentState() = delete;
};
