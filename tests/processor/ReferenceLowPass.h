#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cmath>
#include <utility>

/** juce::IIRCoefficients::makeLowPass's Butterworth (the bilinear transform, Q = 1/sqrt 2) in
    double precision and direct form I: the response the wet low-pass and the Mix smoother must
    have, computed the plainest way. */
class ReferenceLowPass
{
public:
    ReferenceLowPass (double sampleRate, double cutOff)
    {
        const auto k = 1.0 / std::tan (juce::MathConstants<double>::pi * cutOff / sampleRate);
        const auto c = 1.0 / (1.0 + std::sqrt (2.0) * k + k * k);
        b = { c, 2.0 * c, c };
        a = { 2.0 * c * (1.0 - k * k), c * (1.0 - std::sqrt (2.0) * k + k * k) };
    }

    double process (double in)
    {
        const auto out = b[0] * in + b[1] * x1 + b[2] * x2 - a[0] * y1 - a[1] * y2;
        x2 = std::exchange (x1, in);
        y2 = std::exchange (y1, out);
        return out;
    }

private:
    std::array<double, 3> b;
    std::array<double, 2> a;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
};
