#pragma once

#include "CustomAudioParameterGeneral.h"

#include <functional>

/** A continuous parameter with a base-10 logarithmic law, its real value held in double
    precision; both bounds must be above 0. */
class CustomAudioParameterDoubleLog final : public CustomAudioParameterGeneral
{
public:
    CustomAudioParameterDoubleLog (const juce::String& parameterID,
                                   const juce::String& parameterName,
                                   double minimum,
                                   double maximum,
                                   double defaultRealValue,
                                   double initialValue,
                                   std::function<void()> changeCallback,
                                   const juce::String& parameterLabel);
    ~CustomAudioParameterDoubleLog() override;

    /** The current real value; one atomic read, no allocation, safe on the audio thread. */
    double get() const noexcept { return value.get(); }

    float getValue() const override;
    float getDefaultValue() const override;
    int getNumSteps() const override;
    juce::String getText (float normalisedValue, int maximumStringLength) const override;
    float getValueForText (const juce::String& text) const override;

private:
    void setLimitedValue (float normalised) override;
    double convertFrom0to1 (float normalised) const noexcept;
    float convertTo0to1 (double realValue) const noexcept;
    double limitRange (double realValue) const noexcept;

    juce::Atomic<double> value;
    const double defaultValue;
    const double minValue;
    const double maxValue;
    const std::function<void()> onChange;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomAudioParameterDoubleLog)
};
