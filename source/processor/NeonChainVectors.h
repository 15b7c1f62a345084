#pragma once

#include "PortableChainVectors.h"

#include <arm_neon.h>

/**
    The chain's vector operations in NEON, which every AArch64 processor runs. Doubles holds the two
    channels' filter values, Floats their samples. Maxima and masks are written as comparisons and
    selections, so that NaN is taken as in the other forms.
*/
struct NeonChainVectors
{
    using Doubles = float64x2_t;
    using Floats = float32x2_t;

    static Doubles doubles (double value) noexcept { return vdupq_n_f64 (value); }
    static Floats floats (float value) noexcept { return vdup_n_f32 (value); }

    static Doubles add (Doubles a, Doubles b) noexcept { return vaddq_f64 (a, b); }
    static Doubles sub (Doubles a, Doubles b) noexcept { return vsubq_f64 (a, b); }
    static Doubles mul (Doubles a, Doubles b) noexcept { return vmulq_f64 (a, b); }
    static Floats add (Floats a, Floats b) noexcept { return vadd_f32 (a, b); }
    static Floats sub (Floats a, Floats b) noexcept { return vsub_f32 (a, b); }
    static Floats mul (Floats a, Floats b) noexcept { return vmul_f32 (a, b); }

    static Doubles widen (Floats samples) noexcept { return vcvt_f64_f32 (samples); }
    static Floats narrow (Doubles values) noexcept { return vcvt_f32_f64 (values); }

    static Floats loadPair (const float* left, const float* right) noexcept { return vld1_lane_f32 (right, vld1_dup_f32 (left), 1); }
    static float left (Floats samples) noexcept { return vget_lane_f32 (samples, 0); }
    static float right (Floats samples) noexcept { return vget_lane_f32 (samples, 1); }

    static Doubles withLane (Doubles values, int index, double value) noexcept
    {
        return index == 0 ? vsetq_lane_f64 (value, values, 0) : vsetq_lane_f64 (value, values, 1);
    }

    static Doubles onlyLaneZero (Doubles values) noexcept { return vsetq_lane_f64 (0.0, values, 1); }

    static double largestMagnitude (Doubles a, Doubles b) noexcept
    {
        const auto magnitudeA = vabsq_f64 (a), magnitudeB = vabsq_f64 (b);
        const auto larger = vbslq_f64 (vcgtq_f64 (magnitudeA, magnitudeB), magnitudeA, magnitudeB);
        const auto first = vgetq_lane_f64 (larger, 0), second = vgetq_lane_f64 (larger, 1);
        return first > second ? first : second;
    }

    static Doubles keepBeyond (Doubles values, double threshold) noexcept
    {
        const auto above = vdupq_n_f64 (threshold);
        const auto keep = vorrq_u64 (vcgtq_f64 (values, above), vcltq_f64 (values, vsubq_f64 (vdupq_n_f64 (0.0), above)));
        return vreinterpretq_f64_u64 (vandq_u64 (keep, vreinterpretq_u64_f64 (values)));
    }

    // Returns whether any sample, once replaced, is beyond the level in magnitude: both in one
    // pass over the block. A float is infinite or NaN when all its exponent bits are set.
    static bool zeroNonFiniteAndFindBeyond (float* samples, int numSamples, float level) noexcept
    {
        const auto exponent = vdupq_n_u32 (0x7f800000);
        const auto threshold = vdupq_n_f32 (level);
        auto louder = vdupq_n_u32 (0);
        int i = 0;

        for (; i + 4 <= numSamples; i += 4)
        {
            const auto bits = vreinterpretq_u32_f32 (vld1q_f32 (samples + i));
            const auto notFinite = vceqq_u32 (vandq_u32 (bits, exponent), exponent);
            const auto finite = vreinterpretq_f32_u32 (vbicq_u32 (bits, notFinite));
            vst1q_f32 (samples + i, finite);
            louder = vorrq_u32 (louder, vcagtq_f32 (finite, threshold));
        }

        const auto rest = PortableChainVectors::zeroNonFiniteAndFindBeyond (samples + i, numSamples - i, level);
        return rest || vmaxvq_u32 (louder) != 0;
    }
};
