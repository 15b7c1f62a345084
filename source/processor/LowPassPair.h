#pragma once

#include "ChainVectors.h"

#include <juce_core/juce_core.h>

#include <array>

/** The weights of one step of the filters below, for a cut-off at a sample rate. */
struct LowPassWeights
{
    double bandFromBand, crossWeight, lowFromLow, lowFromInput;

    /** cutOffHz must lie above 0 and below half of sampleRate. */
    static LowPassWeights butterworth (double sampleRate, double cutOffHz) noexcept;
};

/**
    The wet path's two second-order Butterworth low-passes, one per channel, in the two lanes of
    double vectors (of Vectors: ChainVectors in the chain), so a stereo sample costs the
    instructions of one filter.

    The response is that of juce::IIRCoefficients::makeLowPass (the bilinear transform of the
    analogue Butterworth), but the filter runs in the state-variable form of trapezoidal
    integrators, in double precision. Its two states are the integrators' memories, which stay
    within a few times the signal whatever the cut-off, so a cut-off may jump from one block to the
    next and the new filter simply carries on from them; a direct-form state carried into other
    coefficients can ring out thousands of times louder than the signal. Double precision keeps
    the gain at 0 Hz exact where single-precision coefficients of a 10 Hz cut-off at high rates
    drift by decibels or land on a pole.

    No lock: cut-offs and state are set on the processing thread or while it is stopped. Never
    allocates.
*/
template <typename Vectors>
class LowPassPairOf final
{
public:
    using Doubles = typename Vectors::Doubles;
    using Floats = typename Vectors::Floats;

    struct State
    {
        Doubles band = Vectors::doubles (0.0);
        Doubles low = Vectors::doubles (0.0);
    };

    /** Sets channel 0 or 1 to the Butterworth low-pass at cutOffHz, which must lie above 0 and
        below half of sampleRate; keeps the state. Until set, a channel outputs silence. */
    void setCutOff (int channel, double sampleRate, double cutOffHz) noexcept
    {
        jassert (channel == 0 || channel == 1);
        const auto weights = LowPassWeights::butterworth (sampleRate, cutOffHz);
        bandFromBand = Vectors::withLane (bandFromBand, channel, weights.bandFromBand);
        crossWeight = Vectors::withLane (crossWeight, channel, weights.crossWeight);
        lowFromLow = Vectors::withLane (lowFromLow, channel, weights.lowFromLow);
        lowFromInput = Vectors::withLane (lowFromInput, channel, weights.lowFromInput);
        cutOffs[(size_t) channel] = cutOffHz;
    }

    /** Sets both channels as setCutOff does, computing the coefficients once. */
    void setCutOffs (double sampleRate, double cutOffHz) noexcept
    {
        const auto weights = LowPassWeights::butterworth (sampleRate, cutOffHz);
        bandFromBand = Vectors::doubles (weights.bandFromBand);
        crossWeight = Vectors::doubles (weights.crossWeight);
        lowFromLow = Vectors::doubles (weights.lowFromLow);
        lowFromInput = Vectors::doubles (weights.lowFromInput);
        cutOffs = { cutOffHz, cutOffHz };
    }

    /** The cut-off channel 0 or 1 was last set to, in hertz (0 until set). */
    double getCutOff (int channel) const noexcept { return cutOffs[(size_t) channel]; }

    State getState() const noexcept { return state; }

    /** Takes both channels' state, or only channel 0's when the other lane carried no signal; that
        lane is then emptied, so that what it held before (in another layout) neither keeps the
        filters from falling silent nor rings once the lane carries signal again. */
    void setState (State newState, bool bothChannels) noexcept
    {
        state = bothChannels ? newState : State { Vectors::onlyLaneZero (newState.band), Vectors::onlyLaneZero (newState.low) };
    }

    /** Sets state values below 1e-8 in magnitude to zero, so a tail ends in exact silence. */
    void flushState() noexcept
    {
        state.band = Vectors::keepBeyond (state.band, 1.0e-8);
        state.low = Vectors::keepBeyond (state.low, 1.0e-8);
    }

    /** Sets both channels' state to zero: the filters as before any signal. */
    void clearState() noexcept { state = {}; }

    /** The largest magnitude among both channels' states: what the filters still hold. */
    double getLargestState() const noexcept { return Vectors::largestMagnitude (state.band, state.low); }

    /** One sample per lane on the given state: lanes 0 and 1 of `in` are the channels' samples and
        so are lanes 0 and 1 of the result. */
    Floats step (Floats in, State& s) const noexcept
    {
        using V = Vectors;
        const auto x = V::widen (in);
        const auto band = V::add (V::mul (bandFromBand, s.band), V::mul (crossWeight, V::sub (x, s.low)));
        const auto low = V::add (V::add (V::mul (crossWeight, s.band), V::mul (lowFromLow, s.low)), V::mul (lowFromInput, x));
        const auto out = V::mul (V::doubles (0.5), V::add (low, s.low));
        s.band = band;
        s.low = low;
        return V::narrow (out);
    }

private:
    // One step of the trapezoidal integrators solved for its implicit terms: the next states are
    // weighted sums of the states and the input, so no sample waits on a chain longer than one
    // multiply and two adds. The band memory takes the input's lead over the low memory with the
    // same weight as the low memory takes the band memory. The low memory moves to twice the
    // output minus itself, so the output is the mean of its old and new value.
    Doubles bandFromBand = Vectors::doubles (0.0), crossWeight = Vectors::doubles (0.0);
    Doubles lowFromLow = Vectors::doubles (0.0), lowFromInput = Vectors::doubles (0.0);
    std::array<double, 2> cutOffs {};
    State state;
};

using LowPassPair = LowPassPairOf<ChainVectors>;
