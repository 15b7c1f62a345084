#include "LevelMeter.h"
#include "LevelMeterTestAccess.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>

namespace
{
using Access = LevelMeterTestAccess;

// One sample through the meter; returns the reading.
float feed (LevelMeter& meter, float sample)
{
    meter.followBlock (&sample, nullptr, 1);
    return meter.getLevelDb();
}
} // namespace

TEST (LevelMeter, CoefficientsFollowTheSampleRate)
{
    const std::tuple<double, float, float> cases[] = {
        { 11025.0, 0.0033492f, 0.9981021f },
        { 44100.0, 0.2405665f, 0.9995252f },
        { 48000.0, 0.2700908f, 0.9995638f },
        { 96000.0, 0.5197027f, 0.9997818f },
        { 192000.0, 0.7209041f, 0.9998909f },
    };

    for (const auto& [sampleRate, attack, release] : cases)
    {
        LevelMeter meter;
        meter.prepare (sampleRate);

        EXPECT_NEAR (Access::attack (meter), attack, 1.0e-7f) << "rate " << sampleRate;
        EXPECT_NEAR (Access::release (meter), release, 1.0e-7f) << "rate " << sampleRate;
    }
}

TEST (LevelMeter, ConstantInputRisesFastAndNeverOvershoots)
{
    LevelMeter meter;
    meter.prepare (44100.0);

    feed (meter, 0.5f);
    EXPECT_FLOAT_EQ (Access::envelope (meter), 0.5f * (1.0f - Access::attack (meter)));

    for (int i = 2; i <= 6; ++i)
        feed (meter, 0.5f);

    EXPECT_NEAR (Access::envelope (meter), 0.5f, 1.0e-4f);

    for (int i = 7; i <= 1000; ++i)
    {
        feed (meter, 0.5f);
        ASSERT_LE (Access::envelope (meter), 0.5f) << "sample " << i;
    }

    EXPECT_NEAR (meter.getLevelDb(), -6.0206f, 1.0e-3f);
}

TEST (LevelMeter, ImpulseIsHeldForTwentyMilliseconds)
{
    LevelMeter meter;
    meter.prepare (44100.0);
    const auto held = juce::Decibels::gainToDecibels (1.0f - Access::attack (meter));

    EXPECT_NEAR (held, -2.39f, 0.01f);
    EXPECT_EQ (feed (meter, 1.0f), held);

    for (int i = 2; i <= 882; ++i)
        ASSERT_EQ (feed (meter, 0.0f), held) << "sample " << i;

    const auto dropped = feed (meter, 0.0f);
    EXPECT_LT (dropped, held);
    EXPECT_NEAR (dropped, held + 20.0f * std::log10 (Access::release (meter)), 1.0e-4f);
}

TEST (LevelMeter, ReadsMinusHundredWhenEmptyOrSilent)
{
    LevelMeter meter;
    EXPECT_EQ (meter.getLevelDb(), -100.0f);
    // Without a ring the envelope has nowhere to be kept, so the reading stays at the floor of
    // -100 dB.
    EXPECT_EQ (feed (meter, 0.5f), -100.0f) << "before any preparation";

    meter.prepare (44100.0);
    EXPECT_EQ (meter.getLevelDb(), -100.0f) << "right after preparation";

    LevelMeter silent;
    silent.prepare (48000.0);

    for (int i = 0; i < 4800; ++i)
        feed (silent, 0.0f);

    EXPECT_EQ (silent.getLevelDb(), -100.0f) << "after silence";
}

TEST (LevelMeter, RunsEndWhereTheRingWraps)
{
    LevelMeter meter;
    EXPECT_FALSE (Access::claimRun (meter, 100).second);
    EXPECT_EQ (Access::claimRun (meter, 100).first, 100) << "before any preparation the whole block is one run";

    meter.prepare (44100.0);
    ASSERT_EQ (Access::historyLength (meter), 882);

    for (const auto& [ask, length, nextIndex] : { std::tuple { 800, 800, 800 }, { 800, 82, 0 }, { 881, 881, 881 }, { 5, 1, 0 } })
    {
        EXPECT_EQ (Access::claimRun (meter, ask).first, length) << "asked for " << ask;
        EXPECT_EQ (Access::writeIndex (meter), nextIndex) << "asked for " << ask;
    }
}

TEST (LevelMeter, NonFiniteEnvelopeRestartsFromSilence)
{
    LevelMeter meter;
    meter.prepare (44100.0);

    for (const auto bad : { std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN() })
    {
        Access::setEnvelope (meter, bad);
        EXPECT_EQ (Access::envelope (meter), 0.0f);
        EXPECT_GT (feed (meter, 0.5f), -100.0f) << "the meter reads levels again";
    }
}
