#pragma once

#include "FFTConvolver.h"
#include "LowPassPair.h"

#include <juce_audio_basics/juce_audio_basics.h>

/**
    Decides when the chain may sleep and brings it back in step when it wakes. The chain sleeps
    through a block once every input sample has stayed at or below the quiet level for longer than
    the response, nothing moves and the low-pass holds next to nothing even at the largest wet gain:
    the convolvers' memory then holds only quiet input, so nothing of the last sound still rings.
    Falling asleep clears the filters; waking feeds the convolvers the zeros that put their
    partitions back in step with a never-sleeping chain's. Processing thread, or while it is
    stopped; never allocates, no lock.
*/
class SleepGate final
{
public:
    /** Sets the largest wet gain a block may bring, at which sleep is judged. */
    void prepare (double largestWetGain) noexcept { largestGain = largestWetGain; }

    /** Restarts for a response of numSamples loaded into convolvers restarted from silence: they
        are in step with a never-sleeping chain's again. */
    void restart (int numSamples) noexcept;

    /** Counts a block of numSamples input samples, quiet when none was above the quiet level, and
        says whether the chain sleeps through it: quiet for longer than the response before it,
        still (no value moving, the bypass not fading) and with filters that hold next to nothing. */
    bool sleepsThrough (int numSamples, bool quiet, bool still, const LowPassPair& filters) noexcept;

    /** Skips a block of numSamples the chain sleeps through; the first one clears the filters. */
    void sleep (LowPassPair& filters, int numSamples) noexcept;

    /** Whether the chain slept through the last block. */
    bool isAsleep() const noexcept { return skippedSamples > 0; }

    /** Ends a sleep: feeds both convolvers the zeros that bring their partitions back in step,
        with scratch (two channels of at least one partition) as their input and output. */
    void wake (FFTConvolver& convolverL, FFTConvolver& convolverR, juce::AudioBuffer<float>& scratch) noexcept;

private:
    friend class SleepGateTestAccess;

    double largestGain = 1.0;
    juce::int64 responseLength = 0;
    juce::int64 quietSamples = 0; // consecutive input samples at or below the quiet level
    juce::int64 skippedSamples = 0; // while asleep, since the convolvers last started; 0 awake
};
