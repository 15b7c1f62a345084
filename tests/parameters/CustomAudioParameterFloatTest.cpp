/*
 * Pins down the linear law in both directions. Text is turned into a normalised value without
 * being limited, so a typed number may land outside 0..1; it is setValue that brings the parameter
 * back into its range. The two helpers build the ranges that the later tests share.
 */
#include "CustomAudioParameterFloat.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// The default of -6 lies at (-6 + 96) / 96 = 0.9375 of the range.
CustomAudioParameterFloat makeAmount()
{
    return { "AMOUNT", "Amount", -96.0f, 0.0f, -6.0f, -6.0f, [] {}, "dB" };
}

CustomAudioParameterFloat makeMix()
{
    return { "MIX", "Mix", 0.0f, 2.0f, 1.0f, 1.0f, [] {}, "%" };
}
} // namespace

TEST (CustomAudioParameterFloat, LinearLawAndTexts)
{
    struct Case
    {
        float minimum, maximum, normalised, real;
        const char* text;
    };

    // The real value is minimum + normalised * (maximum - minimum): 0.875 * 96 - 96 = -12.
    const Case cases[] = {
        { -96.0f, 0.0f, 0.9375f, -6.0f, "-6.00" },
        { -96.0f, 0.0f, 0.0f, -96.0f, "-96.00" },
        { -96.0f, 0.0f, 1.0f, 0.0f, "0.00" },
        { -96.0f, 0.0f, 0.875f, -12.0f, "-12.00" },
        { 0.0f, 2.0f, 0.5f, 1.0f, "1.00" },
        { 0.0f, 2.0f, 0.25f, 0.5f, "0.50" },
    };

    for (const auto& c : cases)
    {
        // Starts at the minimum, so a setValue without effect would show in each row whose
        // normalised value is not 0.
        CustomAudioParameterFloat parameter (
            "P", "P", c.minimum, c.maximum, c.minimum, c.minimum, [] {}, "");
        parameter.setValue (c.normalised);

        EXPECT_FLOAT_EQ (parameter.get(), c.real) << "normalised " << c.normalised;
        EXPECT_FLOAT_EQ (parameter.getValue(), c.normalised);
        EXPECT_EQ (parameter.getText (c.normalised, 1000), c.text);
    }
}

TEST (CustomAudioParameterFloat, DefaultsAndSteps)
{
    auto amount = makeAmount();
    auto mix = makeMix();

    EXPECT_FLOAT_EQ (amount.get(), -6.0f);
    EXPECT_FLOAT_EQ (amount.getValue(), 0.9375f);
    EXPECT_FLOAT_EQ (amount.getDefaultValue(), 0.9375f);
    EXPECT_FLOAT_EQ (mix.getDefaultValue(), 0.5f);
    EXPECT_EQ (amount.getNumSteps(), std::numeric_limits<int>::max());
}

TEST (CustomAudioParameterFloat, TextToValueReadsTheLeadingNumber)
{
    const auto amount = makeAmount();

    EXPECT_FLOAT_EQ (amount.getValueForText ("-12"), 0.875f);
    EXPECT_FLOAT_EQ (amount.getValueForText ("-6 dB"), 0.9375f);
    // Text without a number reads as 0, and 0 dB is the top of this range, hence 1.0 and not 0.0.
    EXPECT_FLOAT_EQ (amount.getValueForText ("no number"), 1.0f);
    EXPECT_FLOAT_EQ (amount.getValueForText (""), 1.0f);
}

TEST (CustomAudioParameterFloat, TextOutsideTheRangeNeverPutsTheValueOutside)
{
    auto amount = makeAmount();

    // The text maps to (50 + 96) / 96, about 1.52, and only setValue limits it to 1.
    amount.setValue (amount.getValueForText ("+50 dB"));
    EXPECT_FLOAT_EQ (amount.get(), 0.0f);

    amount.setValue (amount.getValueForText ("-500"));
    EXPECT_FLOAT_EQ (amount.get(), -96.0f);

    // The step before left the parameter at -96, and these texts must leave it there; even "inf"
    // does not move it to the maximum.
    for (const auto* text : { "nan", "inf", "-inf", "1e999" })
    {
        amount.setValue (amount.getValueForText (text));
        EXPECT_FLOAT_EQ (amount.get(), -96.0f) << text;
    }
}

TEST (CustomAudioParameterFloat, TextIsCutToTheRequestedLength)
{
    const auto amount = makeAmount();

    // The cut is made by characters, without rounding: "-6.00" becomes "-6.". A negative length
    // acts as 0.
    EXPECT_EQ (amount.getText (0.9375f, 3), "-6.");
    EXPECT_EQ (amount.getText (0.9375f, 0), "");
    EXPECT_EQ (amount.getText (0.9375f, -1), "");
}
