#pragma once

#include <emmintrin.h>

/**
    The chain's vector operations in SSE2, which every x86-64 processor runs. Doubles holds the two
    channels' filter values, Floats their samples in its lower two lanes (the upper two are ignored
    and come back zero).
*/
struct Sse2ChainVectors
{
    using Doubles = __m128d;
    using Floats = __m128;

    static Doubles doubles (double value) noexcept { return _mm_set1_pd (value); }
    static Floats floats (float value) noexcept { return _mm_set1_ps (value); }

    static Doubles add (Doubles a, Doubles b) noexcept { return _mm_add_pd (a, b); }
    static Doubles sub (Doubles a, Doubles b) noexcept { return _mm_sub_pd (a, b); }
    static Doubles mul (Doubles a, Doubles b) noexcept { return _mm_mul_pd (a, b); }
    static Floats add (Floats a, Floats b) noexcept { return _mm_add_ps (a, b); }
    static Floats sub (Floats a, Floats b) noexcept { return _mm_sub_ps (a, b); }
    static Floats mul (Floats a, Floats b) noexcept { return _mm_mul_ps (a, b); }

    static Doubles widen (Floats samples) noexcept { return _mm_cvtps_pd (samples); }
    static Floats narrow (Doubles values) noexcept { return _mm_cvtpd_ps (values); }

    static Floats loadPair (const float* left, const float* right) noexcept
    {
        return _mm_unpacklo_ps (_mm_load_ss (left), _mm_load_ss (right));
    }

    static float left (Floats samples) noexcept { return _mm_cvtss_f32 (samples); }
    static float right (Floats samples) noexcept { return _mm_cvtss_f32 (_mm_shuffle_ps (samples, samples, _MM_SHUFFLE (1, 1, 1, 1))); }

    static Doubles withLane (Doubles values, int index, double value) noexcept
    {
        alignas (16) double lanes[2];
        _mm_store_pd (lanes, values);
        lanes[index] = value;
        return _mm_load_pd (lanes);
    }

    static Doubles onlyLaneZero (Doubles values) noexcept { return _mm_move_sd (_mm_setzero_pd(), values); }

    static double largestMagnitude (Doubles a, Doubles b) noexcept
    {
        const auto signBit = _mm_set1_pd (-0.0);
        const auto magnitude = _mm_max_pd (_mm_andnot_pd (signBit, a), _mm_andnot_pd (signBit, b));
        return _mm_cvtsd_f64 (_mm_max_sd (magnitude, _mm_unpackhi_pd (magnitude, magnitude)));
    }

    // Only values beyond the threshold in magnitude are kept, so NaN is cleared too.
    static Doubles keepBeyond (Doubles values, double threshold) noexcept
    {
        const auto above = _mm_set1_pd (threshold);
        const auto keep = _mm_or_pd (_mm_cmpgt_pd (values, above), _mm_cmplt_pd (values, _mm_sub_pd (_mm_setzero_pd(), above)));
        return _mm_and_pd (keep, values);
    }

    // Returns whether any sample, once replaced, is beyond the level in magnitude: both in one
    // pass over the block. With no NaN left, the largest magnitude is beyond the level when any is.
    static bool zeroNonFiniteAndFindBeyond (float* samples, int numSamples, float level) noexcept
    {
        const auto magnitudeMask = _mm_castsi128_ps (_mm_set1_epi32 (0x7fffffff));
        auto largest = _mm_setzero_ps();
        int i = 0;

        for (; i + 4 <= numSamples; i += 4)
        {
            const auto finite = zeroIfNotFinite (_mm_loadu_ps (samples + i));
            _mm_storeu_ps (samples + i, finite);
            largest = _mm_max_ps (largest, _mm_and_ps (finite, magnitudeMask));
        }

        for (; i < numSamples; ++i)
        {
            const auto finite = zeroIfNotFinite (_mm_load_ss (samples + i));
            _mm_store_ss (samples + i, finite);
            largest = _mm_max_ss (largest, _mm_and_ps (finite, magnitudeMask));
        }

        return _mm_movemask_ps (_mm_cmpgt_ps (largest, _mm_set1_ps (level))) != 0;
    }

private:
    // A float is infinite or NaN when all its exponent bits are set.
    static Floats zeroIfNotFinite (Floats samples) noexcept
    {
        const auto exponent = _mm_set1_epi32 (0x7f800000);
        const auto notFinite = _mm_cmpeq_epi32 (_mm_and_si128 (_mm_castps_si128 (samples), exponent), exponent);
        return _mm_andnot_ps (_mm_castsi128_ps (notFinite), samples);
    }
};
