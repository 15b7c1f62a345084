#include "CustomAudioParameterGeneral.h"

#include <cmath>

CustomAudioParameterGeneral::CustomAudioParameterGeneral (const juce::String& parameterID, const juce::String& parameterName, const juce::String& parameterLabel)
    : juce::AudioProcessorParameterWithID (juce::ParameterID { parameterID },
                                           parameterName,
                                           juce::AudioProcessorParameterWithIDAttributes().withLabel (parameterLabel).withMeta (false).withAutomatable (true))
{
}

CustomAudioParameterGeneral::~CustomAudioParameterGeneral() = default;

void CustomAudioParameterGeneral::setValue (float newValue)
{
    // Hosts, texts and saved states can deliver anything; a real value outside the declared
    // range or a NaN in a value cell would reach the audio thread.
    if (std::isfinite (newValue))
        setLimitedValue (juce::jlimit (0.0f, 1.0f, newValue));
}
