#include "LevelMeterTestAccess.h"
#include "MeterTap.h"
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

using namespace processortest;

namespace
{
using Source = MeterTap::Source;

// Longer than the 882-sample ring at 44100 Hz, so the follower's runs wrap it twice.
constexpr int numSamples = 2000;

struct Signals
{
    std::vector<float> dryLeft = makeNoise (numSamples, 0.5f, 1);
    std::vector<float> dryRight = makeNoise (numSamples, 0.5f, 2);
    std::vector<float> outLeft = makeNoise (numSamples, 0.9f, 3);
    std::vector<float> outRight = makeNoise (numSamples, 0.9f, 4);
};

std::unique_ptr<LevelMeter> preparedMeter()
{
    auto meter = std::make_unique<LevelMeter>();
    meter->prepare (44100.0);
    return meter;
}

void expectSameReading (const LevelMeter& meter, const LevelMeter& expected, const char* what)
{
    EXPECT_EQ (LevelMeterTestAccess::envelope (meter), LevelMeterTestAccess::envelope (expected)) << what;
    EXPECT_EQ (meter.getLevelDb(), expected.getLevelDb()) << what;
    EXPECT_EQ (LevelMeterTestAccess::writeIndex (meter), LevelMeterTestAccess::writeIndex (expected)) << what;
}

// Blends with the source; returns the indices the blend was asked for.
template <Source source>
std::vector<int> blendWith (LevelMeter& meter, const Signals& signals)
{
    std::vector<int> asked;

    MeterTap::blend<source> (meter, signals.dryLeft.data(), signals.dryRight.data(), numSamples, [&] (int i)
                             {
                                 asked.push_back (i);
                                 return MeterTap::Output { signals.outLeft[(size_t) i], signals.outRight[(size_t) i] }; });

    return asked;
}

template <Source source>
void expectBlendFollows (const Signals& signals, const float* left, const float* right, const char* what)
{
    const auto meter = preparedMeter();
    const auto asked = blendWith<source> (*meter, signals);
    const auto expected = preparedMeter();

    if (left != nullptr)
        expected->followBlock (left, right, numSamples);

    expectSameReading (*meter, *expected, what);
    ASSERT_EQ ((int) asked.size(), numSamples) << what;

    for (int i = 0; i < numSamples; ++i)
        ASSERT_EQ (asked[(size_t) i], i) << what;
}
} // namespace

// Within the blend's loop the meter follows exactly what it would follow block by block.
TEST (MeterTap, BlendFeedsTheMeterFromItsSourceSampleBySample)
{
    const Signals signals;
    expectBlendFollows<Source::dryLeft> (signals, signals.dryLeft.data(), nullptr, "dry left");
    expectBlendFollows<Source::dryMean> (signals, signals.dryLeft.data(), signals.dryRight.data(), "dry mean");
    expectBlendFollows<Source::outputLeft> (signals, signals.outLeft.data(), nullptr, "output left");
    expectBlendFollows<Source::outputMean> (signals, signals.outLeft.data(), signals.outRight.data(), "output mean");
    expectBlendFollows<Source::none> (signals, nullptr, nullptr, "none");
}

TEST (MeterTap, ChoosesWhatTheBlendsLoopFollows)
{
    // onOutput, fading, dryStereo, blendStereo: the source.
    const std::tuple<bool, bool, bool, bool, Source> cases[] = {
        { false, false, false, false, Source::dryLeft },
        { false, false, true, false, Source::dryMean }, // two inputs, one output
        { false, false, true, true, Source::dryMean },
        { false, true, true, true, Source::dryMean }, // the input is there while fading too
        { true, false, false, false, Source::outputLeft }, // one input: both outputs carry its blend
        { true, false, true, false, Source::outputLeft },
        { true, false, true, true, Source::outputMean },
        { true, true, true, true, Source::none }, // the fade completes the output
        { true, true, false, false, Source::none },
    };

    for (const auto& [onOutput, fading, dryStereo, blendStereo, source] : cases)
        EXPECT_EQ (MeterTap::inBlend (onOutput, fading, dryStereo, blendStereo), source)
            << "on output " << onOutput << ", fading " << fading << ", dry stereo " << dryStereo << ", blend stereo " << blendStereo;
}

TEST (MeterTap, AfterTheFadeOnlyAMeterOnTheOutputFollows)
{
    const Signals signals;

    for (const auto onOutput : { false, true })
    {
        const auto meter = preparedMeter();
        MeterTap::afterFade (*meter, onOutput, signals.outLeft.data(), signals.outRight.data(), numSamples);
        const auto expected = preparedMeter();

        if (onOutput)
            expected->followBlock (signals.outLeft.data(), signals.outRight.data(), numSamples);

        expectSameReading (*meter, *expected, onOutput ? "on the output" : "on the input");
    }
}

// Bypassed, the outputs are the inputs: a meter on the output of two inputs and one output follows
// the left alone, any other the inputs there are.
TEST (MeterTap, BypassedFollowsTheInputsOrTheOutputsThereAreAndStepsAlong)
{
    const Signals signals;
    const auto* left = signals.dryLeft.data();
    const auto* right = signals.dryRight.data();

    // onOutput, stereoOut, the second input (or none): the right channel followed.
    const std::tuple<bool, bool, const float*, const float*> cases[] = {
        { false, false, nullptr, nullptr },
        { true, true, nullptr, nullptr },
        { false, false, right, right },
        { true, false, right, nullptr },
        { false, true, right, right },
        { true, true, right, right },
    };

    for (const auto& [onOutput, stereoOut, inRight, followed] : cases)
    {
        const auto meter = preparedMeter();
        int steps = 0;
        MeterTap::bypassed (*meter, onOutput, stereoOut, left, inRight, numSamples, [&] (int i)
                            { steps += i == steps ? 1 : numSamples; });
        const auto expected = preparedMeter();
        expected->followBlock (left, followed, numSamples);
        const auto what = std::string ("on output ") + (onOutput ? "yes" : "no") + ", stereo out " + (stereoOut ? "yes" : "no") + (inRight != nullptr ? ", two inputs" : ", one input");
        expectSameReading (*meter, *expected, what.c_str());
        EXPECT_EQ (steps, numSamples) << what << ": every sample stepped once, in order";
    }
}
