/*
 * Spreads the integers between two bounds evenly over the normalised range and rounds an incoming
 * position to the nearest one. Real values are limited in both directions, so a typed number
 * beyond a bound becomes that bound. Writes reach setLimitedValue from the base class, which
 * stores the integer before it runs the change callback.
 */
#include "CustomAudioParameterInt.h"

CustomAudioParameterInt::CustomAudioParameterInt (const juce::String& parameterID,
                                                  const juce::String& parameterName,
                                                  int minimum,
                                                  int maximum,
                                                  int defaultRealValue,
                                                  int initialValue,
                                                  std::function<void()> changeCallback,
                                                  const juce::String& parameterLabel)
    : CustomAudioParameterGeneral (parameterID, parameterName, parameterLabel)
    , minValue (minimum)
    , maxValue (maximum)
    , value (initialValue)
    , defaultValue (defaultRealValue)
    , onChange (std::move (changeCallback))
{
}

CustomAudioParameterInt::~CustomAudioParameterInt() = default;

float CustomAudioParameterInt::getValue() const
{
    return convertTo0to1 (value.get());
}

float CustomAudioParameterInt::getDefaultValue() const
{
    return convertTo0to1 (defaultValue);
}

int CustomAudioParameterInt::getNumSteps() const
{
    // Reported as continuous to the host, although the stored value still moves in whole numbers.
    return std::numeric_limits<int>::max();
}

juce::String CustomAudioParameterInt::getText (float normalisedValue, int) const
{
    return juce::String (convertFrom0to1 (normalisedValue));
}

float CustomAudioParameterInt::getValueForText (const juce::String& text) const
{
    // A text without a number reads as 0, which is then limited to the bounds.
    return convertTo0to1 (text.getIntValue());
}

void CustomAudioParameterInt::setLimitedValue (float normalised)
{
    value.set (convertFrom0to1 (normalised));
    onChange();
}

int CustomAudioParameterInt::convertFrom0to1 (float normalised) const noexcept
{
    // Limited before rounding as well: juce::roundToInt gives arbitrary results beyond the int range.
    const auto scaled = (float) minValue + (float) (maxValue - minValue) * normalised;
    // For bounds 1 and 10, 0.3 gives 1 + 9 * 0.3 = 3.7 and so 4.
    return limitRange (juce::roundToInt (juce::jlimit ((float) minValue, (float) maxValue, scaled)));
}

float CustomAudioParameterInt::convertTo0to1 (int realValue) const noexcept
{
    // The bounds must differ, and their difference must fit an int. For 1 and 10, the value 4
    // gives 3 / 9, which rounds back to 4.
    return (float) (limitRange (realValue) - minValue) / (float) (maxValue - minValue);
}

int CustomAudioParameterInt::limitRange (int realValue) const noexcept
{
    return juce::jlimit (minValue, maxValue, realValue);
}
