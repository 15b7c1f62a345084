#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** What every parameter of the plug-in shares: identifier, display name, unit label and the
    host-facing flags. The value itself lives in the subclasses, in real units.

    The identifier is the parameter's name in the saved state and, as JUCE's parameter ID, its
    name in the LV2 build. VST 2.4, VST3 and AAX hosts know the parameters by their index,
    because the plug-in target forces JUCE's legacy parameter IDs. */
class CustomAudioParameterGeneral : public juce::AudioProcessorParameterWithID
{
public:
    CustomAudioParameterGeneral (const juce::String& parameterID, const juce::String& parameterName, const juce::String& parameterLabel);
    ~CustomAudioParameterGeneral() override;

    /** Limits the normalised value to 0..1 and hands it to the subclass; a value that is not
        finite is ignored (no change, no callback). Any thread. */
    void setValue (float newValue) final;

protected:
    /** Stores the real value for a normalised value within 0..1, then calls the change callback. */
    virtual void setLimitedValue (float normalised) = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomAudioParameterGeneral)
};
