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

    /** The law and the texts of every parameter of this class, for code that has the range but
        no parameter object: the real value of a normalised one and back (both limited to the
        range, NaN to its lower bound), the text shown for a real value (three decimals) and the
        real value a text holds (0 for text without a number). */
    static double realValueFor (double minimum, double maximum, float normalised) noexcept;
    static float normalisedValueFor (double minimum, double maximum, double realValue) noexcept;
    static juce::String textFor (double realValue, int maximumStringLength);
    static double realValueForText (const juce::String& text);

private:
    void setLimitedValue (float normalised) override;
    static double limitRange (double minimum, double maximum, double realValue) noexcept;

    juce::Atomic<double> value;
    const double defaultValue;
    const double minValue;
    const double maxValue;
    const std::function<void()> onChange;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomAudioParameterDoubleLog)
};
