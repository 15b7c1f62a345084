/*
 * Keeps a two-state value in one atomic bool and translates it to and from the normalised float
 * that hosts use. Writes arrive through the base class's setValue, which drops input that is not
 * finite and limits the rest, before setLimitedValue stores the state and runs the change
 * callback. Reads go back through convertTo0to1, so a host sees exactly 0 or 1.
 */
#include "CustomAudioParameterBool.h"

CustomAudioParameterBool::CustomAudioParameterBool (const juce::String& parameterID,
                                                    const juce::String& parameterName,
                                                    const juce::String& textForOff,
                                                    const juce::String& textForOn,
                                                    bool defaultState,
                                                    bool initialState,
                                                    std::function<void()> changeCallback,
                                                    const juce::String& parameterLabel)
    : CustomAudioParameterGeneral (parameterID, parameterName, parameterLabel)
    , value (initialState)
    , defaultValue (defaultState)
    , offText (textForOff)
    , onText (textForOn)
    , onChange (std::move (changeCallback))
{
}

CustomAudioParameterBool::~CustomAudioParameterBool() = default;

float CustomAudioParameterBool::getValue() const
{
    return convertTo0to1 (value.load());
}

float CustomAudioParameterBool::getDefaultValue() const
{
    return convertTo0to1 (defaultValue);
}

int CustomAudioParameterBool::getNumSteps() const
{
    return 2;
}

juce::String CustomAudioParameterBool::getText (float normalisedValue, int) const
{
    return convertFrom0to1 (normalisedValue) ? onText : offText;
}

float CustomAudioParameterBool::getValueForText (const juce::String& text) const
{
    // Reads the text as a number: "1" gives 1.0, while "0" and words without a leading number give
    // 0.0.
    return convertTo0to1 (text.getIntValue() != 0);
}

void CustomAudioParameterBool::setLimitedValue (float normalised)
{
    value.store (convertFrom0to1 (normalised));
    // Called after the store, so a callback that reads get() finds the new state.
    onChange();
}

bool CustomAudioParameterBool::convertFrom0to1 (float normalised) noexcept
{
    // Exactly 0.5 counts as off.
    return normalised > 0.5f;
}

float CustomAudioParameterBool::convertTo0to1 (bool state) noexcept
{
    return state ? 1.0f : 0.0f;
}
