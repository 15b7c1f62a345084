#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** Peak and RMS level of a signal fed block by block, over all its channels. */
class LevelStatistics final
{
public:
    /** Adds numSamples samples of every channel of buffer; NaN and infinite samples count as 0. */
    void add (const juce::AudioBuffer<float>& buffer, int numSamples);

    /** The largest magnitude in dBFS; minus infinity for silence or nothing added. */
    double getPeakDb() const;

    /** The root of the mean square over every sample of every channel in dBFS; minus infinity
        for silence. */
    double getRmsDb() const;

    /** A level as the renderer prints it: one decimal, "-inf" for silence. */
    static juce::String format (double levelDb);

private:
    float peak = 0.0f;
    double sumOfSquares = 0.0;
    juce::int64 count = 0;
};
