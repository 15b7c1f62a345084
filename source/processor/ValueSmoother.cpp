/*
 * Derives the smoother's coefficients, and sets or tests its resting state against the recursion
 * in step.
 */
#include "ValueSmoother.h"

#include <cmath>

void ValueSmoother::setCutOff (double sampleRate, double cutOffHz) noexcept
{
    constexpr double pi = 3.141592653589793238;
    constexpr double inverseQ = 1.4142135623730950488;

    const auto k = 1.0 / std::tan (pi * cutOffHz / sampleRate);
    const auto c = 1.0 / (1.0 + inverseQ * k + k * k);
    b0 = c;
    b1 = 2.0 * c;
    b2 = c;
    a1 = 2.0 * c * (1.0 - k * k);
    a2 = c * (1.0 - inverseQ * k + k * k);
}

void ValueSmoother::settleAt (double value) noexcept
{
    // Solves step for an output equal to value, so the coefficients must be set first.
    state.v1 = value - b0 * value;
    state.v2 = b2 * value - a2 * value;
}

bool ValueSmoother::isSettledAt (double in) const noexcept
{
    // Stepping a copy leaves the smoother where it was.
    auto s = state;
    const auto first = step (in, s);
    const auto second = step (in, s);
    // An output merely crossing the input is still moving, which the second test catches.
    return std::abs (first - in) < 1.0e-9 && std::abs (second - first) < 1.0e-14;
}
