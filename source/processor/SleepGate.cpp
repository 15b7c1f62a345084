#include "SleepGate.h"

#include <utility>

namespace
{
// What the low-pass may still hold, times the largest wet gain, for the chain to sleep: with Mix
// at its top the rest of its decay adds less than 2^-26 of full scale to the output, beside the
// dry input's 2^-23 at most, so a sleeping chain's silence stays within 2^-22 of the output it
// replaces, Mix and Amount moving or not.
constexpr double sleepingWetLevel = 1.0 / 536870912.0;
} // namespace

void SleepGate::restart (int numSamples) noexcept
{
    responseLength = numSamples;
    skippedSamples = 0;
}

bool SleepGate::sleepsThrough (int numSamples, bool quiet, bool still, const LowPassPair& filters) noexcept
{
    const auto quietBefore = quietSamples;
    quietSamples = quiet ? quietSamples + numSamples : 0;

    if (quietSamples == 0 || quietBefore < responseLength)
        return false;

    // Judged at the largest gain, not the current one: a gain raised during the sleep wakes the
    // chain from cleared filters, where a never-sleeping one still holds their memory.
    return still && filters.getLargestState() * largestGain <= sleepingWetLevel;
}

void SleepGate::sleep (LowPassPair& filters, int numSamples) noexcept
{
    if (skippedSamples == 0)
        filters.clearState();

    skippedSamples += numSamples;
}

// The skipped samples leave the convolvers' partitions out of step with a never-sleeping chain's,
// which would round differently. Zeros in place of the quiet input they would have had bring them
// back in step. A long response's tail repeats its work over its own longer partition, but keeping
// that in step too would cost the waking block several blocks' work for a difference far below the
// bound a woken chain keeps to.
void SleepGate::wake (FFTConvolver& convolverL, FFTConvolver& convolverR, juce::AudioBuffer<float>& scratch) noexcept
{
    const auto partition = (juce::int64) juce::jmax<size_t> (1, convolverL.getBlockSize());
    const auto lag = (size_t) (std::exchange (skippedSamples, 0) % partition);
    scratch.clear (0, (int) lag);
    convolverL.process (scratch.getReadPointer (0), scratch.getWritePointer (0), lag);
    convolverR.process (scratch.getReadPointer (1), scratch.getWritePointer (1), lag);
}
