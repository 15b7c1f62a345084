#pragma once

#include "Zp44AaxDescription.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <deque>
#include <string>
#include <vector>

/** The plug-in's AAX description: identity, one component per accepted channel configuration and
    the parameter list, read from a processor and held in storage that the plain
    Zp44AaxDescription points into. The processor may be destroyed once this is built. */
class AaxPluginDescription final
{
public:
    /** release is what the plain description offers the host for handing it back. */
    AaxPluginDescription (const juce::AudioProcessor& processor, void (*release) (const Zp44AaxDescription*));

    /** Valid as long as this object lives. */
    const Zp44AaxDescription& get() const noexcept;

private:
    const char* keep (const juce::String& text);
    const Zp44AaxLengthText* keep (std::vector<Zp44AaxLengthText> texts);
    void addComponents (const juce::AudioProcessor& processor);
    void addBypassParameter();
    void addParameter (const juce::AudioProcessorParameter& parameter);
    std::vector<Zp44AaxLengthText> namesByLength (const juce::AudioProcessorParameter& parameter);

    // Deques keep every element where it is while more are added, so the pointers stay valid.
    std::deque<std::string> texts;
    std::deque<std::vector<Zp44AaxLengthText>> textLists;
    std::vector<const char*> packageNames;
    std::vector<const char*> effectNames;
    std::vector<Zp44AaxComponent> components;
    std::vector<Zp44AaxParameter> parameters;
    Zp44AaxDescription description {};

    JUCE_DECLARE_NON_COPYABLE (AaxPluginDescription)
};
