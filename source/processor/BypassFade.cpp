/*
 * Steps a position between 0 and length, one per sample, and turns it into the dry signal's
 * weight.
 */
#include "BypassFade.h"

#include <juce_core/juce_core.h>

#include <cmath>

namespace
{
void blend (float* out, const float* dry, float dryWeight) noexcept
{
    *out = (1.0f - dryWeight) * *out + dryWeight * *dry;
}
} // namespace

void BypassFade::prepare (double sampleRate) noexcept
{
    // Read before length changes: a finished fade to dry must land on the new length, 960 at 48000
    // Hz, or isBypassing would turn false.
    const auto wasDry = position == length;
    length = juce::jmax (1, juce::roundToInt (0.02 * sampleRate));
    position = wasDry ? length : juce::jmin (position, length);
}

void BypassFade::apply (float* left, float* right, const float* dryLeft, const float* dryRight, int numSamples) noexcept
{
    const auto step = bypassed ? 1 : -1;

    for (int i = 0; i < numSamples; ++i)
    {
        // Stepping before weighting makes the first sample move already; the clamp holds a
        // finished fade at its end.
        position = juce::jlimit (0, length, position + step);

        // The raised cosine is 0 and 1 exactly at its ends, so a finished fade is exact too.
        const auto dryWeight = (float) (0.5 - 0.5 * std::cos (juce::MathConstants<double>::pi * position / length));
        blend (left + i, dryLeft + i, dryWeight);

        if (right != nullptr)
            blend (right + i, dryRight + i, dryWeight);
    }
}
