/*
 * Maps a list index to the normalised range and back by cutting 0..1 into as many equal slots as
 * there are choices. Anything within a slot selects its index, and an index is reported as the
 * middle of its slot, so rounding in a host cannot tip it into a neighbour.
 */
#include "CustomAudioParameterChoice.h"

CustomAudioParameterChoice::CustomAudioParameterChoice (const juce::String& parameterID,
                                                        const juce::String& parameterName,
                                                        const juce::StringArray& choiceTexts,
                                                        int defaultIndex,
                                                        int initialIndex,
                                                        std::function<void()> changeCallback,
                                                        const juce::String& parameterLabel)
    : CustomAudioParameterGeneral (parameterID, parameterName, parameterLabel)
    , choices (choiceTexts)
    , value (initialIndex)
    , defaultValue (defaultIndex)
    , onChange (std::move (changeCallback))
{
}

CustomAudioParameterChoice::~CustomAudioParameterChoice() = default;

float CustomAudioParameterChoice::getValue() const
{
    return convertTo0to1 (value.get());
}

float CustomAudioParameterChoice::getDefaultValue() const
{
    return convertTo0to1 (defaultValue);
}

int CustomAudioParameterChoice::getNumSteps() const
{
    return choices.size();
}

juce::String CustomAudioParameterChoice::getText (float normalisedValue, int) const
{
    return choices[convertFrom0to1 (normalisedValue)];
}

float CustomAudioParameterChoice::getValueForText (const juce::String& text) const
{
    // The match is case-sensitive. An unknown text gives index -1, whose negative slot middle is
    // limited to 0, the first choice.
    return convertTo0to1 (choices.indexOf (text, false));
}

void CustomAudioParameterChoice::setLimitedValue (float normalised)
{
    value.set (convertFrom0to1 (normalised));
    onChange();
}

int CustomAudioParameterChoice::convertFrom0to1 (float normalised) const noexcept
{
    // Limited before the conversion to int, which is undefined for NaN and huge values.
    const auto slots = (float) choices.size();
    // With 4 choices, 0.6 scales to 2.4 and so selects index 2.
    const auto scaled = normalised * slots;

    // Normalised 1.0 lands one past the last slot and belongs to the last index.
    if (scaled >= slots)
        return choices.size() - 1;

    // NaN fails both comparisons and ends as index 0.
    return scaled > 0.0f ? (int) scaled : 0;
}

float CustomAudioParameterChoice::convertTo0to1 (int index) const noexcept
{
    // The half step gives the slot's middle: index 2 of 4 becomes 2.5 / 4 = 0.625, which converts
    // back to 2.
    return juce::jlimit (0.0f, 1.0f, ((float) index + 0.5f) / (float) choices.size());
}
