/*
 * Follows the signal's envelope into a ring on the processing thread and reads the ring's peak
 * from any other. Sound and silence share the follower loop until the envelope is negligible, when
 * fall clears the ring instead.
 */
#include "LevelMeter.h"

#include <juce_audio_basics/juce_audio_basics.h>

void LevelMeter::prepare (double sampleRate) noexcept
{
    // Time constants of 0.1 ms and 300 ms, each sped up by 2 pi: at 48000 Hz attack is about 0.27
    // and release about 0.9996.
    const auto t = (1.0f / (float) sampleRate) * -6.2831855f * 1000.0f;
    attack = std::exp (t / 0.1f);
    release = std::exp (t / 300.0f);

    const auto length = (int) (sampleRate / 50.0);
    jassert (length <= capacity);

    for (int i = 0; i < length; ++i)
        history[(size_t) i].store (0.0f, std::memory_order_relaxed);

    historyLength.store (length, std::memory_order_relaxed);
    writeIndex = 0;
}

void LevelMeter::followBlock (const float* left, const float* right, int numSamples) noexcept
{
    followWith (numSamples, [left, right] (int i)
                { return magnitudeAt (left, right, i); });
}

void LevelMeter::fall (int numSamples) noexcept
{
    // -140 dB: far below the reading's floor of -100 dB, so a history of zeros reads the same.
    constexpr float silentEnvelope = 1.0e-7f;

    // From an envelope of 1.0 the release takes about 0.77 s to get below this.
    if (envelope >= silentEnvelope)
        return followWith (numSamples, [] (int)
                           { return 0.0f; });

    // claimRun resets this flag when it hands out history, so the clearing below runs once per
    // quiet spell.
    if (historyIsSilent)
        return;

    const auto length = historyLength.load (std::memory_order_relaxed);

    for (int i = 0; i < length; ++i)
        history[(size_t) i].store (0.0f, std::memory_order_relaxed);

    envelope = 0.0f;
    historyIsSilent = true;
}

float LevelMeter::getLevelDb() const noexcept
{
    const auto length = historyLength.load (std::memory_order_relaxed);
    auto peak = 0.0f;

    // A peak does not depend on order, so the reader needs no write index.
    for (int i = 0; i < length; ++i)
        peak = juce::jmax (peak, std::abs (history[(size_t) i].load (std::memory_order_relaxed)));

    return juce::Decibels::gainToDecibels (peak);
}
