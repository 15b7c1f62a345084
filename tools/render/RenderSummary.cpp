/*
 * Turns a finished render's sample count, levels and timings into one line of text, rounding
 * levels to one decimal. It keeps no state.
 */
#include "RenderSummary.h"

namespace
{
juce::String decibels (double value)
{
    return juce::String (value, 1);
}
} // namespace

juce::String RenderSummary::describe (const OfflineRenderer::Outcome& outcome, const Facts& facts)
{
    const auto audioSeconds = (double) outcome.samplesWritten / facts.sampleRate;
    // The floor of one microsecond keeps a render too quick to time from dividing by zero. At
    // 48000 Hz, 480000 samples are 10 s of audio; done in 0.5 s, they print as 20.0x real time.
    const auto speed = audioSeconds / juce::jmax (facts.elapsedSeconds, 1.0e-6);

    auto line = "wrote " + facts.output.getFullPathName() + ": in peak " + decibels (outcome.input.getPeakDb()) + " dBFS, RMS "
                + decibels (outcome.input.getRmsDb()) + " dBFS; out peak " + decibels (outcome.output.getPeakDb()) + " dBFS, RMS "
                + decibels (outcome.output.getRmsDb()) + " dBFS; meter (" + (facts.meterFollowsOutput ? "out" : "in") + ") max "
                + decibels (outcome.meterMaxDb) + " dB; " + juce::String (audioSeconds, 2) + " s in " + juce::String (facts.elapsedSeconds, 2)
                + " s, " + juce::String (speed, 1) + "x real time";

    // Integer samples cannot hold more than full scale; the writer limits them.
    if (facts.integerSamples && outcome.output.getPeakDb() > 0.0)
        line << "; the output clipped (lower --amount or --mix, or write --bits 32f to WAV)";

    return line;
}
