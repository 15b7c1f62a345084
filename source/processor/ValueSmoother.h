#pragma once

/**
    Smooths a control value (the Mix value, the wet gain, the low-pass cut-off's logarithm): the
    second-order Butterworth low-pass of juce::IIRCoefficients::makeLowPass (same bilinear
    transform, Q = 1 / sqrt 2), with coefficients and state in double precision. At cut-offs of
    tens of hertz the coefficients are tiny against the feedback terms near 2 and 1, so in single
    precision their rounding moves the filter's DC gain by up to 9 % at high sample rates (Mix 2
    settled at 2.18 at 384000 Hz); in double precision it settles on its input at every rate. Its
    state is handed to the caller so a sample loop keeps it in registers. No lock, never allocates.
*/
class ValueSmoother final
{
public:
    struct State
    {
        double v1 = 0.0;
        double v2 = 0.0;
    };

    /** Sets the low-pass at cutOffHz (above 0, below half of sampleRate) and keeps the state. Not
        while processing. */
    void setCutOff (double sampleRate, double cutOffHz) noexcept;

    State getState() const noexcept { return state; }
    void setState (State newState) noexcept { state = newState; }

    /** Puts the state where a constant input of value has held it for ever, so the next steps
        with value return it to within the rounding of a double. */
    void settleAt (double value) noexcept;

    /** One step of the transposed direct form II on the given state; returns the smoothed value. */
    double step (double in, State& s) const noexcept
    {
        const auto out = b0 * in + s.v1;
        s.v1 = (b1 * in + s.v2) - a1 * out;
        s.v2 = b2 * in - a2 * out;
        return out;
    }

    /** The value the next step with this input returns. */
    double nextOutput (double in) const noexcept { return b0 * in + state.v1; }

    /** True when the next two steps with this input land within 1e-9 of it and within 1e-14 of
        each other: what remains of the response then stays far below the resolution of a float,
        so holding a value costs nothing audible and skips the recursion. */
    bool isSettledAt (double in) const noexcept;

private:
    double b0 = 0.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    State state;
};
