#pragma once

// Vector traits for SSE2, which every x86-64 processor runs; internal linkage, like everything they are
// instantiated with (see SimdAlgorithms.h). The wider variants fall back on them where a transform stage
// is too narrow for their own vectors.

#include "SimdAlgorithms.h"

#include <emmintrin.h>

#include <cstddef>

namespace simdkernels
{
namespace
{
    struct Sse2Float
    {
        using Value = float;
        using Reg = __m128;
        using Narrower = ScalarFloat;
        static constexpr size_t width = 4;
        static constexpr size_t tile = 4;
        static Reg load (const float* p) { return _mm_loadu_ps (p); }
        static void store (float* p, Reg v) { _mm_storeu_ps (p, v); }
        static Reg broadcast (float v) { return _mm_set1_ps (v); }
        static Reg add (Reg a, Reg b) { return _mm_add_ps (a, b); }
        static Reg sub (Reg a, Reg b) { return _mm_sub_ps (a, b); }
        static Reg mul (Reg a, Reg b) { return _mm_mul_ps (a, b); }
        static Reg reverse (Reg v) { return _mm_shuffle_ps (v, v, _MM_SHUFFLE (0, 1, 2, 3)); }
        static Reg withFirstLane (Reg v, Reg first) { return _mm_move_ss (v, first); }
        static Reg loadFloats (const float* p) { return load (p); }
        static void storeFloats (float* p, Reg v) { store (p, v); }

        static void loadFloatPairs (const float* p, Reg& even, Reg& odd)
        {
            const Reg low = _mm_loadu_ps (p), high = _mm_loadu_ps (p + 4);
            // The lower two lanes come from low, the upper two from high: even gets p[0], p[2],
            // p[4], p[6].
            even = _mm_shuffle_ps (low, high, _MM_SHUFFLE (2, 0, 2, 0));
            odd = _mm_shuffle_ps (low, high, _MM_SHUFFLE (3, 1, 3, 1));
        }

        static void storeFloatPairs (float* p, Reg even, Reg odd)
        {
            _mm_storeu_ps (p, _mm_unpacklo_ps (even, odd));
            _mm_storeu_ps (p + 4, _mm_unpackhi_ps (even, odd));
        }

        static void storeTransposed4 (float* p, Reg a0, Reg a1, Reg a2, Reg a3)
        {
            // The macro transposes the four registers in place, so a0 then holds lane 0 of all
            // four inputs, a1 lane 1, and so on.
            _MM_TRANSPOSE4_PS (a0, a1, a2, a3);
            _mm_storeu_ps (p, a0);
            _mm_storeu_ps (p + 4, a1);
            _mm_storeu_ps (p + 8, a2);
            _mm_storeu_ps (p + 12, a3);
        }
    };

    struct Sse2Double
    {
        using Value = double;
        using Reg = __m128d;
        using Narrower = ScalarDouble;
        static constexpr size_t width = 2;
        static Reg load (const double* p) { return _mm_loadu_pd (p); }
        static void store (double* p, Reg v) { _mm_storeu_pd (p, v); }
        static Reg broadcast (double v) { return _mm_set1_pd (v); }
        static Reg add (Reg a, Reg b) { return _mm_add_pd (a, b); }
        static Reg sub (Reg a, Reg b) { return _mm_sub_pd (a, b); }
        static Reg mul (Reg a, Reg b) { return _mm_mul_pd (a, b); }
        static Reg reverse (Reg v) { return _mm_shuffle_pd (v, v, 1); }

        static Reg loadFloats (const float* p)
        {
            // Loads just 8 bytes, the two floats needed; a full four-float load could run past the
            // end of the array.
            return _mm_cvtps_pd (_mm_castsi128_ps (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (p))));
        }

        static void storeFloats (float* p, Reg v)
        {
            // Writes only the two converted floats and leaves p[2] and p[3] untouched.
            _mm_storel_epi64 (reinterpret_cast<__m128i*> (p), _mm_castps_si128 (_mm_cvtpd_ps (v)));
        }

        static void loadFloatPairs (const float* p, Reg& even, Reg& odd)
        {
            const __m128 v = _mm_loadu_ps (p);
            // The conversion widens only the lower two lanes, here p[0] and p[2]; the upper two
            // merely repeat them.
            even = _mm_cvtps_pd (_mm_shuffle_ps (v, v, _MM_SHUFFLE (2, 0, 2, 0)));
            odd = _mm_cvtps_pd (_mm_shuffle_ps (v, v, _MM_SHUFFLE (3, 1, 3, 1)));
        }

        static void storeFloatPairs (float* p, Reg even, Reg odd)
        {
            // Each conversion leaves its two floats in the lower lanes, so one unpack gives
            // even[0], odd[0], even[1], odd[1].
            _mm_storeu_ps (p, _mm_unpacklo_ps (_mm_cvtpd_ps (even), _mm_cvtpd_ps (odd)));
        }

        static void storeTransposed4 (double* p, Reg a0, Reg a1, Reg a2, Reg a3)
        {
            // Lane 0 of a0 to a3 fills p[0] to p[3], then lane 1 fills p[4] to p[7]; each row of
            // four takes two registers.
            _mm_storeu_pd (p, _mm_unpacklo_pd (a0, a1));
            _mm_storeu_pd (p + 2, _mm_unpacklo_pd (a2, a3));
            _mm_storeu_pd (p + 4, _mm_unpackhi_pd (a0, a1));
            _mm_storeu_pd (p + 6, _mm_unpackhi_pd (a2, a3));
        }
    };
} // namespace
} // namespace simdkernels
