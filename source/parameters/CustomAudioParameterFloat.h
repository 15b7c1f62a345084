/*
 * Declares a linear parameter that the plug-in reads in real units through get() while hosts
 * exchange normalised values with it. Incoming values pass the base class's setValue, which limits
 * them, and then the private setLimitedValue, the one place that changes the stored number after
 * construction.
 */
#pragma once

#include "CustomAudioParameterGeneral.h"

#include <functional>

/** A continuous parameter with a linear law, its real value held in single precision. */
class CustomAudioParameterFloat final : public CustomAudioParameterGeneral
{
public:
    CustomAudioParameterFloat (const juce::String& parameterID,
                               const juce::String& parameterName,
                               float minimum,
                               float maximum,
                               float defaultRealValue,
                               float initialValue,
                               std::function<void()> changeCallback,
                               const juce::String& parameterLabel);
    ~CustomAudioParameterFloat() override;

    /** The current real value; one atomic read, no allocation, safe on the audio thread. */
    float get() const noexcept { return value.get(); }

    float getValue() const override;
    float getDefaultValue() const override;
    int getNumSteps() const override;
    juce::String getText (float normalisedValue, int maximumStringLength) const override;
    float getValueForText (const juce::String& text) const override;

private:
    void setLimitedValue (float normalised) override;
    /* Relies on its caller for the range: a normalised value outside 0..1 gives a real value
       outside the bounds. */
    float convertFrom0to1 (float normalised) const noexcept;
    float convertTo0to1 (float realValue) const noexcept;

    juce::Atomic<float> value;
    const float defaultValue;
    const float minValue;
    const float maxValue;
    /* Must be callable, since it is invoked without a check on every accepted write, even one that
       leaves the value unchanged. */
    const std::function<void()> onChange;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomAudioParameterFloat)
};
