/*
 * Checks how argument lists become render settings, without rendering anything or touching a file.
 * Each test hands a list to the parser and looks at the result it returns: the settings when it
 * succeeds, the start of the error message when it fails. Together they pin down the accepted
 * spellings, the defaults, the demo and help modes and the wording of refusals.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

TEST (CommandLine, ReadsEveryOption)
{
    // Covers a value given as the next argument and one joined with an equals sign. The -12.5 must
    // be taken as a value despite its dash, and the options may stand between the two file names.
    // The numbers are exact in binary, so plain equality works below.
    const auto parsed = CommandLine::parse ({ "in.flac", "--amount", "-12.5", "--lowpass=800", "--mix", "0.25", "--state", "s.bin", "--block", "441", "--meter", "out", "--bits", "32f", "--force", "out.flac" });
    ASSERT_TRUE (parsed.result.wasOk()) << parsed.result.getErrorMessage();

    const auto& settings = parsed.settings;
    EXPECT_EQ (settings.input, "in.flac");
    EXPECT_EQ (settings.output, "out.flac");
    EXPECT_EQ (settings.amountDb, -12.5);
    EXPECT_EQ (settings.lowPassHz, 800.0);
    EXPECT_EQ (settings.mix, 0.25);
    EXPECT_EQ (settings.stateFile, "s.bin");
    EXPECT_EQ (settings.blockSize, 441);
    EXPECT_TRUE (settings.meterFollowsOutput);
    EXPECT_EQ (settings.bits, RenderSettings::Bits::float32);
    EXPECT_TRUE (settings.force);
}

TEST (CommandLine, DefaultsLeaveTheParametersAlone)
{
    const auto parsed = CommandLine::parse ({ "a.wav", "b.wav" });
    ASSERT_TRUE (parsed.result.wasOk());
    // An empty optional keeps an option that was not given apart from one given as 0.
    EXPECT_FALSE (parsed.settings.amountDb.has_value());
    EXPECT_FALSE (parsed.settings.lowPassHz.has_value());
    EXPECT_FALSE (parsed.settings.mix.has_value());
    EXPECT_FALSE (parsed.settings.bits.has_value());
    EXPECT_EQ (parsed.settings.blockSize, 512);
    EXPECT_FALSE (parsed.settings.meterFollowsOutput);
    EXPECT_FALSE (parsed.settings.force);
}

TEST (CommandLine, DemoAndHelp)
{
    const auto demo = CommandLine::parse ({ "--demo", "out/demo" });
    ASSERT_TRUE (demo.result.wasOk());
    EXPECT_EQ (demo.settings.demoDirectory, "out/demo");

    EXPECT_TRUE (CommandLine::parse ({ "-h" }).settings.showHelp);
    // One file alone is refused in the cases below, yet help must still be recognised beside it.
    EXPECT_TRUE (CommandLine::parse ({ "x.wav", "--help" }).settings.showHelp);
    // The parameter lines passed in must land directly before the --state line.
    EXPECT_TRUE (CommandLine::usage ("  --amount DB ...\n").contains ("--amount DB ...\n  --state FILE"));
}

TEST (CommandLine, RefusesWithAReason)
{
    // Each message is only the beginning of what must be reported, so shorter entries leave the
    // rest open. An empty value differs from a missing one, 1e999 overflows a double, 65537 is one
    // past the limit, and OUT shows that case matters.
    const std::vector<std::pair<juce::StringArray, const char*>> cases {
        { { "a.wav", "b.wav", "--amount" }, "--amount needs a value" },
        { { "a.wav", "b.wav", "--amount", "-3dB" }, "--amount needs a number, not '-3dB'" },
        { { "a.wav", "b.wav", "--lowpass", "" }, "--lowpass needs a number, not ''" },
        { { "a.wav", "b.wav", "--mix", "nan" }, "--mix needs a number" },
        { { "a.wav", "b.wav", "--mix", "1e999" }, "--mix needs a number" },
        { { "a.wav", "b.wav", "--block", "1.5" }, "--block needs a whole number of samples from 1 to 65536, not '1.5'" },
        { { "a.wav", "b.wav", "--block", "65537" }, "--block needs a whole number" },
        { { "a.wav", "b.wav", "--bits", "8" }, "--bits takes 16, 24 or 32f, not '8'" },
        { { "a.wav", "b.wav", "--meter", "OUT" }, "--meter takes 'in' or 'out'" },
        { { "a.wav", "b.wav", "--force=yes" }, "--force takes no value" },
        { { "a.wav", "b.wav", "--state" }, "--state needs a value" },
        { { "a.wav", "b.wav", "--loud" }, "unknown option '--loud'" },
        { { "a.wav" }, "give one INPUT and one OUTPUT file (1 given)" },
        { { "a.wav", "b.wav", "c.wav" }, "give one INPUT and one OUTPUT file (3 given)" },
        { { "--demo", "d", "a.wav" }, "--demo takes only its output folder" },
        { { "--demo", "d", "--mix", "2" }, "--demo renders at the plug-in's defaults and takes no --mix" },
    };

    for (const auto& [arguments, message] : cases)
    {
        const auto parsed = CommandLine::parse (arguments);
        EXPECT_TRUE (parsed.result.failed()) << arguments.joinIntoString (" ");
        EXPECT_TRUE (parsed.result.getErrorMessage().startsWith (message)) << parsed.result.getErrorMessage();
    }
}
