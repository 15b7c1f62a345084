#pragma once

#include <array>
#include <emmintrin.h>

/**
    The wet path's two second-order Butterworth low-passes, one per channel, in the two lanes of
    SSE2 double vectors, so a stereo sample costs the instructions of one filter.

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
class LowPassPair final
{
public:
    struct State
    {
        __m128d band = _mm_setzero_pd();
        __m128d low = _mm_setzero_pd();
    };

    /** Sets channel 0 or 1 to the Butterworth low-pass at cutOffHz, which must lie above 0 and
        below half of sampleRate; keeps the state. Until set, a channel outputs silence. */
    void setCutOff (int channel, double sampleRate, double cutOffHz) noexcept;

    /** Sets both channels as setCutOff does, computing the coefficients once. */
    void setCutOffs (double sampleRate, double cutOffHz) noexcept;

    /** The cut-off channel 0 or 1 was last set to, in hertz (0 until set). */
    double getCutOff (int channel) const noexcept { return cutOffs[(size_t) channel]; }

    State getState() const noexcept { return state; }

    /** Takes both channels' state, or only channel 0's when the other lane carried no signal; that
        lane is then emptied, so that what it held before (in another layout) neither keeps the
        filters from falling silent nor rings once the lane carries signal again. */
    void setState (State newState, bool bothChannels) noexcept;

    /** Sets state values below 1e-8 in magnitude to zero, so a tail ends in exact silence. */
    void flushState() noexcept;

    /** Sets both channels' state to zero: the filters as before any signal. */
    void clearState() noexcept { state = {}; }

    /** The largest magnitude among both channels' states: what the filters still hold. */
    double getLargestState() const noexcept;

    /** One sample per lane on the given state: lanes 0 and 1 of `in` are the channels' samples and
        so are lanes 0 and 1 of the result; the upper lanes are ignored and come back zero. */
    __m128 step (__m128 in, State& s) const noexcept
    {
        const auto x = _mm_cvtps_pd (in);
        const auto band = _mm_add_pd (_mm_mul_pd (bandFromBand, s.band), _mm_mul_pd (crossWeight, _mm_sub_pd (x, s.low)));
        const auto low = _mm_add_pd (_mm_add_pd (_mm_mul_pd (crossWeight, s.band), _mm_mul_pd (lowFromLow, s.low)), _mm_mul_pd (lowFromInput, x));
        const auto out = _mm_mul_pd (_mm_set1_pd (0.5), _mm_add_pd (low, s.low));
        s.band = band;
        s.low = low;
        return _mm_cvtpd_ps (out);
    }

private:
    struct Weights
    {
        double bandFromBand, crossWeight, lowFromLow, lowFromInput;
    };

    static Weights weightsFor (double sampleRate, double cutOffHz) noexcept;

    // One step of the trapezoidal integrators solved for its implicit terms: the next states are
    // weighted sums of the states and the input, so no sample waits on a chain longer than one
    // multiply and two adds. The band memory takes the input's lead over the low memory with the
    // same weight as the low memory takes the band memory. The low memory moves to twice the
    // output minus itself, so the output is the mean of its old and new value.
    __m128d bandFromBand = _mm_setzero_pd(), crossWeight = _mm_setzero_pd();
    __m128d lowFromLow = _mm_setzero_pd(), lowFromInput = _mm_setzero_pd();
    std::array<double, 2> cutOffs {};
    State state;
};
