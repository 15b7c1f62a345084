/*
 * Turns a cut-off into the four step weights and looks after the integrator memories those weights
 * act on. Weights and memories are set apart, so a new cut-off takes over the running state. The
 * sample loops step a copy of the state, hand it back through setState and then flush it; the
 * largest magnitude left helps decide whether the chain may sleep.
 */
#include "LowPassPair.h"

#include <juce_core/juce_core.h>

#include <cmath>

namespace
{
// The lane is a run-time index, so the vector goes through an aligned array; the other lane comes
// back unchanged.
void setLane (__m128d& vector, int lane, double value) noexcept
{
    alignas (16) double lanes[2];
    _mm_store_pd (lanes, vector);
    lanes[lane] = value;
    vector = _mm_load_pd (lanes);
}

// Only values beyond 1e-8 in magnitude are kept, so NaN is cleared too.
__m128d snapToZero (__m128d values) noexcept
{
    const auto threshold = _mm_set1_pd (1.0e-8);
    // Each comparison fills a lane with ones or zeros, so the AND below passes a value whole or
    // leaves zero.
    const auto keep = _mm_or_pd (_mm_cmpgt_pd (values, threshold), _mm_cmplt_pd (values, _mm_sub_pd (_mm_setzero_pd(), threshold)));
    return _mm_and_pd (keep, values);
}
} // namespace

LowPassPair::Weights LowPassPair::weightsFor (double sampleRate, double cutOffHz) noexcept
{
    // Trapezoidal integrators with gain g and damping k = 1/Q give the bilinear transform's
    // Butterworth; h1..h3 are the weights of one step solved for its implicit terms.
    const auto g = std::tan (juce::MathConstants<double>::pi * cutOffHz / sampleRate);
    const auto k = std::sqrt (2.0);
    const auto h1 = 1.0 / (1.0 + g * (g + k));
    const auto h2 = g * h1;
    const auto h3 = g * h2;
    // At a quarter of the sample rate g is 1 and h1 about 0.293, giving -0.414, 0.586, 0.414 and
    // 0.586. The last two always sum to 1, which holds a constant input at unity gain.
    return { 2.0 * h1 - 1.0, 2.0 * h2, 1.0 - 2.0 * h3, 2.0 * h3 };
}

void LowPassPair::setCutOff (int channel, double sampleRate, double cutOffHz) noexcept
{
    jassert (channel == 0 || channel == 1);
    const auto weights = weightsFor (sampleRate, cutOffHz);
    setLane (bandFromBand, channel, weights.bandFromBand);
    setLane (crossWeight, channel, weights.crossWeight);
    setLane (lowFromLow, channel, weights.lowFromLow);
    setLane (lowFromInput, channel, weights.lowFromInput);
    cutOffs[(size_t) channel] = cutOffHz;
}

void LowPassPair::setCutOffs (double sampleRate, double cutOffHz) noexcept
{
    const auto weights = weightsFor (sampleRate, cutOffHz);
    bandFromBand = _mm_set1_pd (weights.bandFromBand);
    crossWeight = _mm_set1_pd (weights.crossWeight);
    lowFromLow = _mm_set1_pd (weights.lowFromLow);
    lowFromInput = _mm_set1_pd (weights.lowFromInput);
    cutOffs = { cutOffHz, cutOffHz };
}

void LowPassPair::setState (State newState, bool bothChannels) noexcept
{
    if (bothChannels)
    {
        state = newState;
    }
    else
    {
        // The upper lane comes from the zero vector, only the lower from newState.
        state.band = _mm_move_sd (_mm_setzero_pd(), newState.band);
        state.low = _mm_move_sd (_mm_setzero_pd(), newState.low);
    }
}

double LowPassPair::getLargestState() const noexcept
{
    // Only the sign bit is set in -0.0, so clearing it gives the absolute value.
    const auto signBit = _mm_set1_pd (-0.0);
    const auto magnitude = _mm_max_pd (_mm_andnot_pd (signBit, state.band), _mm_andnot_pd (signBit, state.low));
    return _mm_cvtsd_f64 (_mm_max_sd (magnitude, _mm_unpackhi_pd (magnitude, magnitude)));
}

void LowPassPair::flushState() noexcept
{
    state.band = snapToZero (state.band);
    state.low = snapToZero (state.low);
}
