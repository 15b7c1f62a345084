#pragma once

#include <array>
#include <emmintrin.h>

/**
    The wet path's two second-order Butterworth low-passes, one per channel, in the two lanes of
    SSE2 double vectors, so a stereo sample costs the instructions of one filter.

    The response is that of juce::IIRCoefficients::makeLowPass (the bilinear transform of the
    analogue Butterworth), but the filter runs in the state-variable form of trapezoidal
    integrators, in double precision. Its two states are the integrators' memories, values of the
    signal's own size whatever the cut-off, so a cut-off may jump from one block to the next and
    the output moves on from where it was; a direct-form state carried into other coefficients
    can ring out thousands of times louder than the signal. Double precision keeps the gain at
    0 Hz exact where single-precision coefficients of a 10 Hz cut-off at high rates drift by
    decibels or land on a pole.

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

    /** The cut-off channel 0 or 1 was last set to, in hertz (0 until set). */
    double getCutOff (int channel) const noexcept { return cutOffs[(size_t) channel]; }

    State getState() const noexcept { return state; }

    /** Takes both channels' state, or only channel 0's when the other lane carried no signal. */
    void setState (State newState, bool bothChannels) noexcept;

    /** Sets state values below 1e-8 in magnitude to zero, so a tail ends in exact silence. */
    void flushState() noexcept;

    /** One sample per lane on the given state: lanes 0 and 1 of `in` are the channels' samples and
        so are lanes 0 and 1 of the result; the upper lanes are ignored and come back zero. */
    __m128 step (__m128 in, State& s) const noexcept
    {
        const auto x = _mm_cvtps_pd (in);
        const auto out = _mm_add_pd (_mm_add_pd (_mm_mul_pd (lowFromBand, s.band), _mm_mul_pd (lowFromLow, s.low)), _mm_mul_pd (lowFromInput, x));
        const auto band = _mm_add_pd (_mm_add_pd (_mm_mul_pd (bandFromBand, s.band), _mm_mul_pd (bandFromLow, s.low)), _mm_mul_pd (bandFromInput, x));
        s.low = _mm_add_pd (_mm_add_pd (_mm_mul_pd (nextLowFromBand, s.band), _mm_mul_pd (nextLowFromLow, s.low)), _mm_mul_pd (nextLowFromInput, x));
        s.band = band;
        return _mm_cvtpd_ps (out);
    }

private:
    // The per-sample recursion written out as a state-space system: the next states and the
    // output are each a weighted sum of the two states and the input, so no sample waits on a
    // chain longer than one multiply and two adds.
    __m128d bandFromBand = _mm_setzero_pd(), bandFromLow = _mm_setzero_pd(), bandFromInput = _mm_setzero_pd();
    __m128d nextLowFromBand = _mm_setzero_pd(), nextLowFromLow = _mm_setzero_pd(), nextLowFromInput = _mm_setzero_pd();
    __m128d lowFromBand = _mm_setzero_pd(), lowFromLow = _mm_setzero_pd(), lowFromInput = _mm_setzero_pd();
    std::array<double, 2> cutOffs {};
    State state;
};
