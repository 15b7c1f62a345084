#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <emmintrin.h>

/**
    Two second-order IIR sections, one per channel, in the two low lanes of SSE2 vectors: each lane
    computes exactly what juce::IIRFilter computes (transposed direct form II, normalised
    coefficients b0, b1, b2, a1, a2), so a stereo sample costs the instructions of one section.
    The state is handed to the caller: a sample loop keeps it in registers. No lock: coefficients
    and state are set on the processing thread or while it is stopped. Never allocates.
*/
class BiquadPair final
{
public:
    struct State
    {
        __m128 v1 = _mm_setzero_ps();
        __m128 v2 = _mm_setzero_ps();
    };

    /** Replaces the coefficients of channel 0 or 1 and keeps the state, as juce::IIRFilter::setCoefficients does. */
    void setCoefficients (int channel, const juce::IIRCoefficients& newCoefficients) noexcept;

    /** The coefficients of channel 0 or 1 (all zero until set). */
    juce::IIRCoefficients getCoefficients (int channel) const noexcept;

    State getState() const noexcept { return state; }

    /** Takes both channels' state, or only channel 0's when the other lane carried no signal. */
    void setState (State newState, bool bothChannels) noexcept;

    /** Sets state values below 1e-8 in magnitude to zero, as juce::IIRFilter::processSamples
        does at the end of every block. */
    void flushState() noexcept;

    /** One step of juce::IIRFilter::processSamples per lane on the given state (no flushing);
        lanes 0 and 1 are the channels' samples, the upper lanes are ignored. */
    __m128 step (__m128 in, State& s) const noexcept
    {
        const auto out = _mm_add_ps (_mm_mul_ps (b0, in), s.v1);
        s.v1 = _mm_add_ps (_mm_sub_ps (_mm_mul_ps (b1, in), _mm_mul_ps (a1, out)), s.v2);
        s.v2 = _mm_sub_ps (_mm_mul_ps (b2, in), _mm_mul_ps (a2, out));
        return out;
    }

private:
    __m128 b0 = _mm_setzero_ps(), b1 = _mm_setzero_ps(), b2 = _mm_setzero_ps(), a1 = _mm_setzero_ps(), a2 = _mm_setzero_ps();
    State state;
};
