#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/**
    A second-order IIR section that computes exactly what juce::IIRFilter computes (transposed
    direct form II, normalised coefficients b0, b1, b2, a1, a2), with its step inlined and its
    state handed to the caller: a sample loop keeps the states of several sections in local
    variables, so their recursions run side by side in registers rather than through one
    out-of-line call and memory round trip each. No lock: coefficients and state are set on the
    processing thread or while it is stopped. Never allocates.
*/
class Biquad final
{
public:
    struct State
    {
        float v1 = 0.0f;
        float v2 = 0.0f;
    };

    /** Replaces the coefficients and keeps the state, as juce::IIRFilter::setCoefficients does. */
    void setCoefficients (const juce::IIRCoefficients& newCoefficients) noexcept;

    /** The coefficients in use (all zero until set). */
    juce::IIRCoefficients getCoefficients() const noexcept;

    State getState() const noexcept { return state; }
    void setState (State newState) noexcept { state = newState; }

    /** Sets state values below 1e-8 in magnitude to zero, as juce::IIRFilter::processSamples
        does at the end of every block. */
    void flushState() noexcept;

    /** One step of juce::IIRFilter::processSamples on the given state (no flushing). */
    float step (float in, State& s) const noexcept
    {
        const auto out = b0 * in + s.v1;
        s.v1 = b1 * in - a1 * out + s.v2;
        s.v2 = b2 * in - a2 * out;
        return out;
    }

private:
    float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    State state;
};
