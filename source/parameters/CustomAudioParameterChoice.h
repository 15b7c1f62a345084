#pragma once

#include "CustomAudioParameterGeneral.h"

#include <functional>

/** A choice among fixed texts; each index owns an equal slot of 0..1. Needs at least one choice. */
class CustomAudioParameterChoice final : public CustomAudioParameterGeneral
{
public:
    CustomAudioParameterChoice (const juce::String& parameterID,
                                const juce::String& parameterName,
                                const juce::StringArray& choiceTexts,
                                int defaultIndex,
                                int initialIndex,
                                std::function<void()> changeCallback,
                                const juce::String& parameterLabel);
    ~CustomAudioParameterChoice() override;

    /** The current index; one atomic read, no allocation, safe on the audio thread. */
    int get() const noexcept { return value.get(); }

    float getValue() const override;
    float getDefaultValue() const override;
    int getNumSteps() const override;
    juce::String getText (float normalisedValue, int maximumStringLength) const override;
    float getValueForText (const juce::String& text) const override;

private:
    void setLimitedValue (float normalised) override;
    int convertFrom0to1 (float normalised) const noexcept;
    float convertTo0to1 (int index) const noexcept;

    const juce::StringArray choices;
    juce::Atomic<int> value;
    const int defaultValue;
    const std::function<void()> onChange;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomAudioParameterChoice)
};
