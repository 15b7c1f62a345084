/*
 * Converts between a real value in single precision and the normalised range along a straight
 * line. The conversions themselves do not limit: stored values stay within the bounds because the
 * base class limits the normalised number before setLimitedValue sees it. Texts and displayed
 * values take the same formulas without that step.
 */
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
    return convertTo0to1 (value.get());
}

float CustomAudioParameterFloat::getDefaultValue() const
{
    return convertTo0to1 (defaultValue);
}

int CustomAudioParameterFloat::getNumSteps() const
{
    return std::numeric_limits<int>::max();
}

juce::String CustomAudioParameterFloat::getText (float normalisedValue, int maximumStringLength) const
{
    // Two decimals, then cut to the length the host allows.
    return juce::String (convertFrom0to1 (normalisedValue), 2).substring (0, maximumStringLength);
}

float CustomAudioParameterFloat::getValueForText (const juce::String& text) const
{
    // A text without a number reads as 0, wherever 0 lies in the range.
    return convertTo0to1 (text.getFloatValue());
}

void CustomAudioParameterFloat::setLimitedValue (float normalised)
{
    value.set (convertFrom0to1 (normalised));
    // The callback comes after the store so that it can read the new value through get().
    onChange();
}

// The law is written out rather than taken from juce::NormalisableRange, whose conversions
// clamp and assert: a text outside the range maps to a normalised value outside 0..1 here.
float CustomAudioParameterFloat::convertFrom0to1 (float normalised) const noexcept
{
    // For bounds -60 and 0, 0.25 gives -60 + 60 * 0.25 = -45.
    return minValue + (maxValue - minValue) * normalised;
}

float CustomAudioParameterFloat::convertTo0to1 (float realValue) const noexcept
{
    // The bounds must differ, or this divides by zero. For -60 and 0, the text "-90" gives -0.5,
    // which setValue later limits to 0.
    return (realValue - minValue) / (maxValue - minValue);
}
