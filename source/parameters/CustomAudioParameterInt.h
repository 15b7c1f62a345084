/*
 * Declares a whole-number parameter that the plug-in reads through get() and hosts drive with
 * normalised values. The base class's setValue limits a write and passes it to setLimitedValue,
 * which rounds and stores it. Because of the rounding, a host may read back a slightly different
 * position than it sent.
 */
#pragma once

#include "CustomAudioParameterGeneral.h"

#include <functional>

/** An integer parameter spread evenly over 0..1, rounded to the nearest integer. */
class CustomAudioParameterInt final : public CustomAudioParameterGeneral
{
public:
    CustomAudioParameterInt (const juce::String& parameterID,
                             const juce::String& parameterName,
                             int minimum,
                             int maximum,
                             int defaultRealValue,
                             int initialValue,
                             std::function<void()> changeCallback,
                             const juce::String& parameterLabel);
    ~CustomAudioParameterInt() override;

    /** The current value; one atomic read, no allocation, safe on the audio thread. */
    int get() const noexcept { return value.get(); }

    float getValue() const override;
    float getDefaultValue() const override;
    int getNumSteps() const override;
    juce::String getText (float normalisedValue, int maximumStringLength) const override;
    float getValueForText (const juce::String& text) const override;

private:
    void setLimitedValue (float normalised) override;
    int convertFrom0to1 (float normalised) const noexcept;
    float convertTo0to1 (int realValue) const noexcept;
    int limitRange (int realValue) const noexcept;

    const int minValue;
    const int maxValue;
    /* Atomic because writes may come from any thread while another reads get(). */
    juce::Atomic<int> value;
    const int defaultValue;
    /* Must be callable; setLimitedValue invokes it without a check, on the writing thread. */
    const std::function<void()> onChange;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomAudioParameterInt)
};
