/*
 * Declares an on/off parameter that hosts handle as a normalised float and the plug-in reads as a
 * plain bool through get(). The base class's final setValue is the way in: it limits the number
 * and calls the private setLimitedValue, which alone changes the state after construction.
 */
#pragma once

#include "CustomAudioParameterGeneral.h"

#include <atomic>
#include <functional>

/** An on/off parameter: normalised values above 0.5 are on. */
class CustomAudioParameterBool final : public CustomAudioParameterGeneral
{
public:
    CustomAudioParameterBool (const juce::String& parameterID,
                              const juce::String& parameterName,
                              const juce::String& textForOff,
                              const juce::String& textForOn,
                              bool defaultState,
                              bool initialState,
                              std::function<void()> changeCallback,
                              const juce::String& parameterLabel);
    ~CustomAudioParameterBool() override;

    /** The current state; one atomic read, no allocation, safe on the audio thread. */
    bool get() const noexcept { return value.load(); }

    float getValue() const override;
    float getDefaultValue() const override;
    int getNumSteps() const override;
    juce::String getText (float normalisedValue, int maximumStringLength) const override;
    float getValueForText (const juce::String& text) const override;

private:
    void setLimitedValue (float normalised) override;
    static bool convertFrom0to1 (float normalised) noexcept;
    static float convertTo0to1 (bool state) noexcept;

    /* Atomic because setValue may run on another thread than the reader of get(). */
    std::atomic<bool> value;
    const bool defaultValue;
    const juce::String offText;
    const juce::String onText;
    /* Must hold a callable target, since setLimitedValue invokes it without a check, on whichever
       thread sets the value. */
    const std::function<void()> onChange;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomAudioParameterBool)
};
