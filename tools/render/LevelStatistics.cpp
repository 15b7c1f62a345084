/*
 * Keeps a running peak, sum of squares and sample count between calls, so the levels do not depend
 * on how the signal is cut into blocks.
 */
#include "LevelStatistics.h"

#include <cmath>

void LevelStatistics::add (const juce::AudioBuffer<float>& buffer, int numSamples)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        const auto* samples = buffer.getReadPointer (channel);

        for (int i = 0; i < numSamples; ++i)
        {
            // The processor takes NaN and infinite samples as silence; so do the figures.
            const auto sample = std::isfinite (samples[i]) ? samples[i] : 0.0f;
            peak = juce::jmax (peak, std::abs (sample));
            sumOfSquares += (double) sample * (double) sample;
        }
    }

    count += (juce::int64) buffer.getNumChannels() * numSamples;
}

double LevelStatistics::getPeakDb() const
{
    return juce::Decibels::gainToDecibels ((double) peak);
}

double LevelStatistics::getRmsDb() const
{
    // The test avoids dividing zero by zero. For 200 samples of 0.5 the sum is 50, the mean 0.25
    // and the root 0.5, about -6 dB.
    return count == 0 ? -100.0 : juce::Decibels::gainToDecibels (std::sqrt (sumOfSquares / (double) count));
}
