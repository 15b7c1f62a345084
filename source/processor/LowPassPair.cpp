#include "LowPassPair.h"

#include <cmath>

LowPassWeights LowPassWeights::butterworth (double sampleRate, double cutOffHz) noexcept
{
    // Trapezoidal integrators with gain g and damping k = 1/Q give the bilinear transform's
    // Butterworth; h1..h3 are the weights of one step solved for its implicit terms.
    const auto g = std::tan (juce::MathConstants<double>::pi * cutOffHz / sampleRate);
    const auto k = std::sqrt (2.0);
    const auto h1 = 1.0 / (1.0 + g * (g + k));
    const auto h2 = g * h1;
    const auto h3 = g * h2;
    return { 2.0 * h1 - 1.0, 2.0 * h2, 1.0 - 2.0 * h3, 2.0 * h3 };
}
