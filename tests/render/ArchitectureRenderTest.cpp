// zp44-render on the same files at each rate the responses come in and three settings: each build
// keeps its results, and the build for another processor (the ARM64 build, with the x86-64 one)
// gives the same bits.

#include "ArchitectureBaseline.h"
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <tuple>

namespace
{
// The defaults; every parameter away from them; the extremes, in blocks of an odd size.
const juce::StringArray settings[] = { {},
                                       { "--amount", "-12", "--lowpass", "3000", "--mix", "1.5" },
                                       { "--amount", "0", "--lowpass", "80", "--mix", "2", "--block", "61" } };

class ArchitectureRenderTest : public ::testing::TestWithParam<std::tuple<double, int>>
{
};

TEST_P (ArchitectureRenderTest, GivesTheBaselinesBits)
{
    const auto [sampleRate, setting] = GetParam();
    const auto name = "render-" + juce::String ((int) sampleRate) + "-setting" + juce::String (setting);
    const auto input = baseline::input (name, [rate = sampleRate]
                                        { return rendertest::makeSignal (2, (int) (0.25 * rate), rate); });
    const rendertest::ScratchFolder folder;
    rendertest::writeAudioFile (folder.file ("in.wav"), input, sampleRate, 32);

    juce::StringArray arguments { folder.file ("in.wav").getFullPathName(), folder.file ("out.wav").getFullPathName(), "--bits", "32f" };
    arguments.addArray (settings[setting]);
    const auto run = rendertest::runRenderer (arguments);
    ASSERT_EQ (run.exitCode, 0) << run.output;
    baseline::expectSameAsBaseline (name, rendertest::readAudioFile (folder.file ("out.wav")).samples);
}

INSTANTIATE_TEST_SUITE_P (RatesAndSettings, ArchitectureRenderTest, ::testing::Combine (::testing::Values (44100.0, 48000.0, 96000.0, 192000.0), ::testing::Values (0, 1, 2)));
} // namespace
