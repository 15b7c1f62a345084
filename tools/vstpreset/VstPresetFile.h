#pragma once

#include <juce_core/juce_core.h>

/** A VST 3 preset file (.vstpreset) as Steinberg's preset format lays it out: the header "VST3",
    version 1, the component's class id as 32 ASCII hex digits and the offset of the chunk list,
    then the component state chunk "Comp" and the list naming it. JUCE's VST3 edit controller
    keeps no state of its own, so there is no "Cont" chunk. */
class VstPresetFile final
{
public:
    /** The class id of our VST3 audio component: JUCE's constants followed by the manufacturer
        and plug-in codes, as its VST3 wrapper declares it. */
    static juce::String componentClassId();

    /** The file's bytes around a component state. */
    static juce::MemoryBlock write (const juce::MemoryBlock& componentState);

private:
    VstPresetFile() = delete;
};
