/*
 * Carries coefficients and state in and out of the section; the filtering itself is the inline
 * step.
 */
#include "Biquad.h"

void Biquad::setCoefficients (const juce::IIRCoefficients& newCoefficients) noexcept
{
    // JUCE keeps a0 divided out, so five values suffice; getCoefficients must write the same
    // order.
    b0 = newCoefficients.coefficients[0];
    b1 = newCoefficients.coefficients[1];
    b2 = newCoefficients.coefficients[2];
    a1 = newCoefficients.coefficients[3];
    a2 = newCoefficients.coefficients[4];
}

juce::IIRCoefficients Biquad::getCoefficients() const noexcept
{
    juce::IIRCoefficients result;
    result.coefficients[0] = b0;
    result.coefficients[1] = b1;
    result.coefficients[2] = b2;
    result.coefficients[3] = a1;
    result.coefficients[4] = a2;
    return result;
}

void Biquad::flushState() noexcept
{
    // Otherwise a decaying tail could linger in slow denormal floats.
    JUCE_SNAP_TO_ZERO (state.v1);
    JUCE_SNAP_TO_ZERO (state.v2);
}
