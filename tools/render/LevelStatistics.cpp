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
    return 20.0 * std::log10 ((double) peak);
}

double LevelStatistics::getRmsDb() const
{
    return count == 0 ? -std::numeric_limits<double>::infinity() : 10.0 * std::log10 (sumOfSquares / (double) count);
}

juce::String LevelStatistics::format (double levelDb)
{
    if (! std::isfinite (levelDb))
        return "-inf";

    return (levelDb > 0.0 ? "+" : "") + juce::String (levelDb, 1);
}
