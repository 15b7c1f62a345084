#include "CustomAudioParameterFloat.h"

CustomAudioParameterFloat::CustomAudioParameterFloat (const juce::String& parameterID,
                                                      const juce::String& parameterName,
                                                      float minimum,
                                                      float maximum,
                                                      float defaultRealValue,
                                                      float initialValue,
                                                      std::function<void()> changeCallback,
                                                      const juce::String& parameterLabel)
    : CustomAudioParameterGeneral (parameterID, parameterName, parameterLabel)
    , value (initialValue)
    , defaultValue (defaultRealValue)
    , minValue (minimum)
    , maxValue (maximum)
    , onChange (std::move (changeCallback))
{
}

CustomAudioParameterFloat::~CustomAudioParameterFloat() = default;

float CustomAudioParameterFloat::getValue() const
{
    return normalisedValueFor (minValue, maxValue, value.get());
}

float CustomAudioParameterFloat::getDefaultValue() const
{
    return normalisedValueFor (minValue, maxValue, defaultValue);
}

int CustomAudioParameterFloat::getNumSteps() const
{
    return std::numeric_limits<int>::max();
}

juce::String CustomAudioParameterFloat::getText (float normalisedValue, int maximumStringLength) const
{
    return textFor (realValueFor (minValue, maxValue, normalisedValue), maximumStringLength);
}

float CustomAudioParameterFloat::getValueForText (const juce::String& text) const
{
    return normalisedValueFor (minValue, maxValue, realValueForText (text));
}

void CustomAudioParameterFloat::setLimitedValue (float normalised)
{
    value.set (realValueFor (minValue, maxValue, normalised));
    onChange();
}

// The law is written out rather than taken from juce::NormalisableRange, whose conversions
// clamp and assert: a text outside the range maps to a normalised value outside 0..1 here.
float CustomAudioParameterFloat::realValueFor (float minimum, float maximum, float normalised) noexcept
{
    return minimum + (maximum - minimum) * normalised;
}

float CustomAudioParameterFloat::normalisedValueFor (float minimum, float maximum, float realValue) noexcept
{
    return (realValue - minimum) / (maximum - minimum);
}

juce::String CustomAudioParameterFloat::textFor (float realValue, int maximumStringLength)
{
    return juce::String (realValue, 2).substring (0, maximumStringLength);
}

float CustomAudioParameterFloat::realValueForText (const juce::String& text)
{
    return text.getFloatValue();
}
