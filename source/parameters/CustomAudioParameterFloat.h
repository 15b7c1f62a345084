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

    /** The law and the texts of every parameter of this class, for code that has the range but
        no parameter object: the real value of a normalised one (and back, unlimited, so a text
        outside the range maps outside 0..1), the text shown for a real value (two decimals) and
        the real value a text holds (0 for text without a number). */
    static float realValueFor (float minimum, float maximum, float normalised) noexcept;
    static float normalisedValueFor (float minimum, float maximum, float realValue) noexcept;
    static juce::String textFor (float realValue, int maximumStringLength);
    static float realValueForText (const juce::String& text);

private:
    void setLimitedValue (float normalised) override;

    juce::Atomic<float> value;
    const float defaultValue;
    const float minValue;
    const float maxValue;
    /* Must be callable, since it is invoked without a check on every accepted write, even one that
       leaves the value unchanged. */
    const std::function<void()> onChange;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomAudioParameterFloat)
};
