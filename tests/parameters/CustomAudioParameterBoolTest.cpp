/*
 * Pins down how the two-state parameter turns normalised values and typed text into on or off.
 */
#include "CustomAudioParameterBool.h"

#include <gtest/gtest.h>

TEST (CustomAudioParameterBool, OnlyValuesAboveOneHalfAreOn)
{
    CustomAudioParameterBool toggle (
        "ON", "On", "Off", "On", false, false, [] {}, "");

    // The threshold is strict: 0.5 itself is still off.
    const std::pair<float, bool> cases[] = { { 0.0f, false }, { 0.5f, false }, { 0.51f, true }, { 1.0f, true } };

    for (const auto& [normalised, expected] : cases)
    {
        toggle.setValue (normalised);
        EXPECT_EQ (toggle.get(), expected) << "normalised " << normalised;
        EXPECT_EQ (toggle.getValue(), expected ? 1.0f : 0.0f);
        // A length of 0 does not cut the text here.
        EXPECT_EQ (toggle.getText (normalised, 0), expected ? "On" : "Off");
    }
}

TEST (CustomAudioParameterBool, TextsReadAsIntegers)
{
    // Default and current value differ, so the two getters cannot be mistaken for each other.
    const CustomAudioParameterBool toggle (
        "ON", "On", "Off", "On", true, false, [] {}, "");

    EXPECT_EQ (toggle.getDefaultValue(), 1.0f);
    EXPECT_EQ (toggle.getValue(), 0.0f);
    EXPECT_EQ (toggle.getValueForText ("1"), 1.0f);
    // Any non-zero integer is on, while the word "On" holds no number and reads as off.
    EXPECT_EQ (toggle.getValueForText ("-3"), 1.0f);
    EXPECT_EQ (toggle.getValueForText ("On"), 0.0f);
    EXPECT_EQ (toggle.getValueForText ("0"), 0.0f);
    EXPECT_EQ (toggle.getNumSteps(), 2);
}
