#include "CommandLine.h"

#include <gtest/gtest.h>

TEST (CommandLine, ReadsEveryOption)
{
    const auto parsed = CommandLine::parse ({ "in.flac", "--amount", "-12.5", "--lowpass=1.2k", "--mix", "50 %", "--state", "s.bin", "--block", "441", "--meter", "out", "--bits", "64f", "--dither", "none", "--gain=-3", "--normalize", "--no-tail", "--force", "-q", "--json", "out.flac" });
    ASSERT_TRUE (parsed.result.wasOk()) << parsed.result.getErrorMessage();

    const auto& settings = parsed.settings;
    EXPECT_EQ (settings.inputs, juce::StringArray ("in.flac"));
    EXPECT_EQ (settings.output, "out.flac");
    const std::vector<std::pair<juce::String, juce::String>> texts { { "amount", "-12.5" }, { "lowpass", "1.2k" }, { "mix", "50 %" } };
    EXPECT_EQ (settings.parameterTexts, texts);
    EXPECT_EQ (settings.stateFile, "s.bin");
    EXPECT_EQ (settings.blockSize, 441);
    EXPECT_TRUE (settings.meterFollowsOutput);
    EXPECT_EQ (settings.bits, (SampleFormat { 64, true }));
    EXPECT_FALSE (settings.dither);
    EXPECT_EQ (settings.gainDb, -3.0);
    EXPECT_EQ (settings.normalizeDbfs, -1.0);
    EXPECT_FALSE (settings.tail);
    EXPECT_TRUE (settings.force);
    EXPECT_TRUE (settings.quiet);
    EXPECT_TRUE (settings.json);
}

TEST (CommandLine, ReadsBatchesPipesAndTheEndOfOptions)
{
    const auto batch = CommandLine::parse ({ "a.wav", "folder", "-j4", "-o", "out", "--normalize=-3", "--", "-odd.wav" });
    ASSERT_TRUE (batch.result.wasOk()) << batch.result.getErrorMessage();
    EXPECT_EQ (batch.settings.inputs, juce::StringArray ("a.wav", "folder", "-odd.wav"));
    EXPECT_EQ (batch.settings.outputFolder, "out");
    EXPECT_EQ (batch.settings.jobs, 4);
    EXPECT_EQ (batch.settings.normalizeDbfs, -3.0);

    const auto pipes = CommandLine::parse ({ "-", "-", "--mix", "0" });
    ASSERT_TRUE (pipes.result.wasOk()) << pipes.result.getErrorMessage();
    EXPECT_EQ (pipes.settings.inputs, juce::StringArray ("-"));
    EXPECT_EQ (pipes.settings.output, "-");
    EXPECT_TRUE (CommandLine::parse ({ "--version" }).settings.showVersion);
}

TEST (CommandLine, DefaultsLeaveTheParametersAlone)
{
    const auto parsed = CommandLine::parse ({ "a.wav", "b.wav" });
    ASSERT_TRUE (parsed.result.wasOk());
    EXPECT_TRUE (parsed.settings.parameterTexts.empty());
    EXPECT_FALSE (parsed.settings.bits.has_value());
    EXPECT_TRUE (parsed.settings.dither);
    EXPECT_TRUE (parsed.settings.tail);
    EXPECT_FALSE (parsed.settings.normalizeDbfs.has_value());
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
    EXPECT_TRUE (CommandLine::parse ({ "x.wav", "--help" }).settings.showHelp);
    EXPECT_TRUE (CommandLine::usage ("  --amount DB ...\n").contains ("--amount DB ...\n  --preset NAME"));

    const auto list = CommandLine::parse ({ "--list-presets" });
    EXPECT_TRUE (list.result.wasOk()) << list.result.getErrorMessage();
    EXPECT_TRUE (list.settings.listPresets);
}

TEST (CommandLine, RefusesWithAReason)
{
    const std::vector<std::pair<juce::StringArray, const char*>> cases {
        { { "a.wav", "b.wav", "--amount" }, "--amount needs a value" },
        { { "a.wav", "b.wav", "--preset" }, "--preset needs a value" },
        { { "--demo", "d", "--preset", "default" }, "--demo renders at the plug-in's defaults and takes no --preset" },
        { { "a.wav", "b.wav", "--block", "1.5" }, "--block needs a whole number of samples from 1 to 65536, not '1.5'" },
        { { "a.wav", "b.wav", "--block", "65537" }, "--block needs a whole number" },
        { { "a.wav", "b.wav", "--bits", "12" }, "--bits takes 8, 16, 24, 32, 32f, 64f, not '12'" },
        { { "a.wav", "b.wav", "--dither", "rpdf" }, "--dither takes 'tpdf' or 'none'" },
        { { "a.wav", "b.wav", "--gain", "100" }, "--gain needs a number from -96 to 96 dB, not '100'" },
        { { "a.wav", "b.wav", "--normalize=1" }, "--normalize needs a number from -96 to 0 dBFS, not '1'" },
        { { "a.wav", "b.wav", "-j", "0" }, "--jobs needs a whole number of files from 1 to 256" },
        { { "a.wav", "b.wav", "-x" }, "unknown option '-x'" },
        { { "a.wav", "b.wav", "--no-tail=1" }, "--no-tail takes no value" },
        { { "-", "-o", "out" }, "-o renders files into a folder; standard input has no name" },
        { { "a.wav", "b.wav", "--meter", "OUT" }, "--meter takes 'in' or 'out'" },
        { { "a.wav", "b.wav", "--force=yes" }, "--force takes no value" },
        { { "a.wav", "b.wav", "--state" }, "--state needs a value" },
        { { "a.wav", "b.wav", "--loud" }, "unknown option '--loud'" },
        { { "a.wav" }, "give one INPUT and one OUTPUT file, or INPUT... -o FOLDER (1 given)" },
        { { "a.wav", "b.wav", "c.wav" }, "give one INPUT and one OUTPUT file, or INPUT... -o FOLDER (3 given)" },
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
