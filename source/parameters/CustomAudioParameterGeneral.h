#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** What every parameter of the plug-in shares: identifier, display name, unit label and the
    host-facing flags. The value itself lives in the subclasses, in real units. */
class CustomAudioParameterGeneral : public juce::AudioProcessorParameter
{
public:
    CustomAudioParameterGeneral (const juce::String& parameterID, const juce::String& parameterName, const juce::String& parameterLabel);
    ~CustomAudioParameterGeneral() override;

    /** Limits the normalised value to 0..1 and hands it to the subclass; a value that is not
        finite is ignored (no change, no callback). Any thread. */
    void setValue (float newValue) final;

    juce::String getName (int maximumStringLength) const override;
    juce::String getLabel() const override;
    bool isAutomatable() const override;
    bool isMetaParameter() const override;

    const juce::String paramID;

protected:
    /** Stores the real value for a normalised value within 0..1, then calls the change callback. */
    virtual void setLimitedValue (float normalised) = 0;

private:
    const juce::String name;
    const juce::String label;
    const bool metaParameter = false;
    const bool automatable = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomAudioParameterGeneral)
};
