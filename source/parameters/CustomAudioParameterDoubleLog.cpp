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
    return normalisedValueFor (minValue, maxValue, value.get());
}

float CustomAudioParameterDoubleLog::getDefaultValue() const
{
    return normalisedValueFor (minValue, maxValue, defaultValue);
}

int CustomAudioParameterDoubleLog::getNumSteps() const
{
    // The largest int stands for a continuous parameter; the AAX description treats it so too.
    return std::numeric_limits<int>::max();
}

juce::String CustomAudioParameterDoubleLog::getText (float normalisedValue, int maximumStringLength) const
{
    return textFor (realValueFor (minValue, maxValue, normalisedValue), maximumStringLength);
}

float CustomAudioParameterDoubleLog::getValueForText (const juce::String& text) const
{
    return normalisedValueFor (minValue, maxValue, realValueForText (text));
}

void CustomAudioParameterDoubleLog::setLimitedValue (float normalised)
{
    value.set (realValueFor (minValue, maxValue, normalised));
    onChange();
}

double CustomAudioParameterDoubleLog::realValueFor (double minimum, double maximum, float normalised) noexcept
{
    const auto logMin = std::log10 (minimum);
    return limitRange (minimum, maximum, std::pow (10.0, logMin + (double) normalised * (std::log10 (maximum) - logMin)));
}

float CustomAudioParameterDoubleLog::normalisedValueFor (double minimum, double maximum, double realValue) noexcept
{
    const auto logMin = std::log10 (minimum);
    return (float) ((std::log10 (limitRange (minimum, maximum, realValue)) - logMin) / (std::log10 (maximum) - logMin));
}

juce::String CustomAudioParameterDoubleLog::textFor (double realValue, int maximumStringLength)
{
    return juce::String (realValue, 3).substring (0, maximumStringLength);
}

double CustomAudioParameterDoubleLog::realValueForText (const juce::String& text)
{
    return text.getDoubleValue();
}

double CustomAudioParameterDoubleLog::limitRange (double minimum, double maximum, double realValue) noexcept
{
    // Written so that NaN (the text "nan") goes to the lower bound like any text without a number.
    if (! (realValue >= minimum))
        return minimum;

    if (realValue > maximum)
        return maximum;

    return realValue;
}
