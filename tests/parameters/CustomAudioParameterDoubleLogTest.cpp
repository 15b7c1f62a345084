/*
 * Pins down the logarithmic law on a range of 10 to 20000, in both directions, together with its
 * limits and the cutting of its text.
 */
#include "CustomAudioParameterDoubleLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
CustomAudioParameterDoubleLog makeLowPass()
{
    return { "LP", "LowPass", 10.0, 20000.0, 20000.0, 20000.0, [] {}, "Hz" };
}
} // namespace

TEST (CustomAudioParameterDoubleLog, LogarithmicLaw)
{
    struct Case
    {
        float normalised;
        double real;
        const char* text;
    };

    // The law is 10 * 2000^n, as 20000 / 10 = 2000. At n = 0.5 that is 10 * 44.721 = 447.21; 1000
    // lies two decades above 10, hence n = 2 / log10 (2000), about 0.606.
    const Case cases[] = {
        { 1.0f, 20000.0, "20000.000" },
        { 0.0f, 10.0, "10.000" },
        { 0.5f, 447.2136, "447.214" },
        { (float) (2.0 / std::log10 (2000.0)), 1000.0, "1000.000" },
    };

    auto lowPass = makeLowPass();

    for (const auto& c : cases)
    {
        lowPass.setValue (c.normalised);
        // The tolerance grows with the value, 0.0001 at 10 and 0.2 at 20000, to suit a law of
        // equal ratios.
        EXPECT_NEAR (lowPass.get(), c.real, c.real * 1.0e-5) << "normalised " << c.normalised;
        EXPECT_EQ (lowPass.getText (c.normalised, 1000), c.text);
    }
}

TEST (CustomAudioParameterDoubleLog, DefaultsAndSteps)
{
    const auto lowPass = makeLowPass();

    EXPECT_EQ (lowPass.get(), 20000.0);
    EXPECT_EQ (lowPass.getValue(), 1.0f);
    EXPECT_EQ (lowPass.getDefaultValue(), 1.0f);
    EXPECT_EQ (lowPass.getNumSteps(), std::numeric_limits<int>::max());
}

TEST (CustomAudioParameterDoubleLog, TextToValueIsLimitedToTheRange)
{
    const auto lowPass = makeLowPass();

    EXPECT_NEAR (lowPass.getValueForText ("1000 Hz"), 0.6059f, 1.0e-4f);
    // Text is limited before it is returned, and text without a usable number ends at the lower
    // bound.
    EXPECT_EQ (lowPass.getValueForText ("5"), 0.0f);
    EXPECT_EQ (lowPass.getValueForText ("30000"), 1.0f);
    EXPECT_EQ (lowPass.getValueForText ("no number"), 0.0f);
    EXPECT_EQ (lowPass.getValueForText ("nan"), 0.0f);
}

TEST (CustomAudioParameterDoubleLog, TextIsCutToTheRequestedLength)
{
    const auto lowPass = makeLowPass();

    EXPECT_EQ (lowPass.getText (1.0f, 3), "200");
    EXPECT_EQ (lowPass.getText (1.0f, 0), "");
}
