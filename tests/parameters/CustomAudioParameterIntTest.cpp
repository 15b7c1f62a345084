/*
 * Pins down the integer law on a range of 0 to 3: rounding, the reading of text, and the values
 * reported to the host.
 */
#include "CustomAudioParameterInt.h"

#include <gtest/gtest.h>

#include <limits>

TEST (CustomAudioParameterInt, RoundsToTheNearestIntegerWithHalvesToEven)
{
    CustomAudioParameterInt steps (
        "STEPS", "Steps", 0, 3, 1, 1, [] {}, "");

    // The value is multiplied by 3 and rounded, halves going to the even neighbour: 0.5 gives 1.5
    // and then 2, but 1/6 gives 0.5 and then 0.
    const std::pair<float, int> cases[] = { { 0.0f, 0 }, { 0.5f, 2 }, { 1.0f / 6.0f, 0 }, { 0.25f, 1 }, { 0.8f, 2 }, { 1.0f, 3 } };

    for (const auto& [normalised, expected] : cases)
    {
        steps.setValue (normalised);
        EXPECT_EQ (steps.get(), expected) << "normalised " << normalised;
        EXPECT_EQ (steps.getText (normalised, 0), juce::String (expected));
    }
}

TEST (CustomAudioParameterInt, ValuesAndTexts)
{
    CustomAudioParameterInt steps (
        "STEPS", "Steps", 0, 3, 1, 2, [] {}, "");

    EXPECT_EQ (steps.get(), 2);
    EXPECT_FLOAT_EQ (steps.getValue(), 2.0f / 3.0f);
    EXPECT_FLOAT_EQ (steps.getDefaultValue(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ (steps.getValueForText ("2"), 2.0f / 3.0f);
    // A number above the range is limited to 3.
    EXPECT_FLOAT_EQ (steps.getValueForText ("9"), 1.0f);
    EXPECT_FLOAT_EQ (steps.getValueForText ("none"), 0.0f);
    EXPECT_EQ (steps.getText (1.1f, 1000), "3");
    // Not 4, although the range holds only four integers.
    EXPECT_EQ (steps.getNumSteps(), std::numeric_limits<int>::max());
}
