/*
 * Holds a real value in double precision and spaces it evenly by its base-10 logarithm over the
 * normalised range. Both conversions pass through limitRange, so texts and rounding errors cannot
 * lead outside the bounds. A write comes from the base class already limited to 0..1, is converted
 * and stored, and then the change callback runs.
 */
#include "CustomAudioParameterDoubleLog.h"

#include <cmath>

// The bounds must differ as well as be positive, because convertTo0to1 divides by the distance
// between their logarithms.
CustomAudioParameterDoubleLog::CustomAudioParameterDoubleLog (const juce::String& parameterID,
                                                              const juce::String& parameterName,
                                                              double minimum,
                                                              double maximum,
                                                              double defaultRealValue,
                                                              double initialValue,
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

CustomAudioParameterDoubleLog::~CustomAudioParameterDoubleLog() = default;

float CustomAudioParameterDoubleLog::getValue() const
{
    return convertTo0to1 (value.get());
}

float CustomAudioParameterDoubleLog::getDefaultValue() const
{
    return convertTo0to1 (defaultValue);
}

int CustomAudioParameterDoubleLog::getNumSteps() const
{
    // The largest int stands for a continuous parameter; the AAX description treats it so too.
    return std::numeric_limits<int>::max();
}

juce::String CustomAudioParameterDoubleLog::getText (float normalisedValue, int maximumStringLength) const
{
    return juce::String (convertFrom0to1 (normalisedValue), 3).substring (0, maximumStringLength);
}

float CustomAudioParameterDoubleLog::getValueForText (const juce::String& text) const
{
    // A text without a number reads as 0, which lies below the positive minimum and so becomes
    // normalised 0.
    return convertTo0to1 (text.getDoubleValue());
}

void CustomAudioParameterDoubleLog::setLimitedValue (float normalised)
{
    value.set (convertFrom0to1 (normalised));
    onChange();
}

double CustomAudioParameterDoubleLog::convertFrom0to1 (float normalised) const noexcept
{
    const auto logMin = std::log10 (minValue);
    // For bounds 20 and 20000, 0.5 gives 10^(1.301 + 0.5 * 3), about 632.5. The limit catches a
    // pow result that rounds slightly past a bound.
    return limitRange (std::pow (10.0, logMin + (double) normalised * (std::log10 (maxValue) - logMin)));
}

float CustomAudioParameterDoubleLog::convertTo0to1 (double realValue) const noexcept
{
    const auto logMin = std::log10 (minValue);
    // Limited before the logarithm, which has no finite result for 0 or negative numbers. With
    // bounds 20 and 20000, 200 gives 1 / 3.
    return (float) ((std::log10 (limitRange (realValue)) - logMin) / (std::log10 (maxValue) - logMin));
}

double CustomAudioParameterDoubleLog::limitRange (double realValue) const noexcept
{
    // Written so that NaN (the text "nan") goes to the lower bound like any text without a number.
    if (! (realValue >= minValue))
        return minValue;

    if (realValue > maxValue)
        return maxValue;

    return realValue;
}
