/*
 * Sets and reads one channel's lane at a time, while the inline step filters both lanes at once. A
 * caller's loop takes the state, steps it, hands it back through setState and then flushes it.
 */
#include "BiquadPair.h"

namespace
{
// The lane is a run-time index, so the vector goes through an array, aligned to 16 bytes as the
// store and load require; the other three lanes come back unchanged.
void setLane (__m128& vector, int lane, float value) noexcept
{
    alignas (16) float lanes[4];
    _mm_store_ps (lanes, vector);
    lanes[lane] = value;
    vector = _mm_load_ps (lanes);
}

float getLane (__m128 vector, int lane) noexcept
{
    alignas (16) float lanes[4];
    _mm_store_ps (lanes, vector);
    return lanes[lane];
}

// JUCE_SNAP_TO_ZERO per lane: only values beyond 1e-8 in magnitude are kept, so NaN is cleared too.
__m128 snapToZero (__m128 values) noexcept
{
    const auto threshold = _mm_set1_ps (1.0e-8f);
    // Each comparison yields all ones or all zeros per lane, so the mask passes a value whole or
    // clears it: -0.5 stays, 1e-9 becomes 0.
    const auto keep = _mm_or_ps (_mm_cmpgt_ps (values, threshold), _mm_cmplt_ps (values, _mm_sub_ps (_mm_setzero_ps(), threshold)));
    return _mm_and_ps (keep, values);
}
} // namespace

void BiquadPair::setCoefficients (int channel, const juce::IIRCoefficients& newCoefficients) noexcept
{
    jassert (channel == 0 || channel == 1);
    setLane (b0, channel, newCoefficients.coefficients[0]);
    setLane (b1, channel, newCoefficients.coefficients[1]);
    setLane (b2, channel, newCoefficients.coefficients[2]);
    setLane (a1, channel, newCoefficients.coefficients[3]);
    setLane (a2, channel, newCoefficients.coefficients[4]);
}

juce::IIRCoefficients BiquadPair::getCoefficients (int channel) const noexcept
{
    jassert (channel == 0 || channel == 1);
    juce::IIRCoefficients result;
    result.coefficients[0] = getLane (b0, channel);
    result.coefficients[1] = getLane (b1, channel);
    result.coefficients[2] = getLane (b2, channel);
    result.coefficients[3] = getLane (a1, channel);
    result.coefficients[4] = getLane (a2, channel);
    return result;
}

void BiquadPair::setState (State newState, bool bothChannels) noexcept
{
    if (bothChannels)
    {
        state = newState;
    }
    else
    {
        // _mm_move_ss takes lane 0 from the new state and the rest from the old, so channel 1
        // keeps its earlier state.
        state.v1 = _mm_move_ss (state.v1, newState.v1);
        state.v2 = _mm_move_ss (state.v2, newState.v2);
    }
}

void BiquadPair::flushState() noexcept
{
    state.v1 = snapToZero (state.v1);
    state.v2 = snapToZero (state.v2);
}
