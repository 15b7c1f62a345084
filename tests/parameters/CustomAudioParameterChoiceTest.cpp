/*
 * Pins down how a list of three choices shares out the normalised range and how text finds its
 * choice.
 */
#include "CustomAudioParameterChoice.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
CustomAudioParameterChoice makeChoice()
{
    return { "MODE", "Mode", juce::StringArray { "A", "B", "C" }, 0, 0, [] {}, "" };
}
} // namespace

TEST (CustomAudioParameterChoice, EachIndexOwnsAnEqualSlot)
{
    auto choice = makeChoice();

    // The index is the whole part of the value times 3: 0.33 gives 0.99 and index 0, 0.34 gives
    // 1.02 and index 1. At 1.0 the product is 3, which is held at the last index, 2.
    const std::pair<float, int> cases[] = { { 0.0f, 0 }, { 0.33f, 0 }, { 0.34f, 1 }, { 0.5f, 1 }, { 0.99f, 2 }, { 1.0f, 2 } };

    for (const auto& [normalised, expected] : cases)
    {
        choice.setValue (normalised);
        EXPECT_EQ (choice.get(), expected) << "normalised " << normalised;
        // The value read back is the centre of the slot, not the value set: index 1 gives 1.5 / 3
        // = 0.5.
        EXPECT_FLOAT_EQ (choice.getValue(), ((float) expected + 0.5f) / 3.0f);
        EXPECT_EQ (choice.getText (normalised, 0), juce::String::charToString ((juce::juce_wchar) ('A' + expected)));
    }
}

TEST (CustomAudioParameterChoice, TextsMatchExactly)
{
    const auto choice = makeChoice();

    EXPECT_FLOAT_EQ (choice.getValueForText ("B"), 0.5f);
    // Case counts, and unmatched text gives 0.0, which lies in the first slot.
    EXPECT_FLOAT_EQ (choice.getValueForText ("b"), 0.0f);
    EXPECT_FLOAT_EQ (choice.getValueForText ("nope"), 0.0f);
    EXPECT_FLOAT_EQ (choice.getDefaultValue(), 1.0f / 6.0f);
    EXPECT_EQ (choice.getNumSteps(), 3);
}

TEST (CustomAudioParameterChoice, TextOfAnyNormalisedValueIsAChoice)
{
    const auto choice = makeChoice();

    EXPECT_EQ (choice.getText (-5.0f, 0), "A");
    EXPECT_EQ (choice.getText (7.0f, 0), "C");
    EXPECT_EQ (choice.getText (std::numeric_limits<float>::quiet_NaN(), 0), "A");
}
