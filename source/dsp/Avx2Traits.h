#pragma once

// Vector traits for AVX2, for the sources compiled with AVX2 enabled; internal linkage, like everything they
// are instantiated with (see SimdAlgorithms.h).

#include "Sse2Traits.h"

#include <immintrin.h>

#include <cstddef>

#if ! defined(__AVX2__)
    #error "include only in sources compiled for AVX2"
#endif

namespace simdkernels
{
namespace
{
    struct Avx2Float
    {
        using Value = float;
        using Reg = __m256;
        using Narrower = Sse2Float;
        static constexpr size_t width = 8;
        static constexpr size_t tile = 4;
        static Reg load (const float* p) { return _mm256_loadu_ps (p); }
        static void store (float* p, Reg v) { _mm256_storeu_ps (p, v); }
        static Reg broadcast (float v) { return _mm256_set1_ps (v); }
        static Reg add (Reg a, Reg b) { return _mm256_add_ps (a, b); }
        static Reg sub (Reg a, Reg b) { return _mm256_sub_ps (a, b); }
        static Reg mul (Reg a, Reg b) { return _mm256_mul_ps (a, b); }
        static Reg reverse (Reg v) { return _mm256_permutevar8x32_ps (v, _mm256_setr_epi32 (7, 6, 5, 4, 3, 2, 1, 0)); }
        static Reg withFirstLane (Reg v, Reg first) { return _mm256_blend_ps (v, first, 0x01); }
        static Reg loadFloats (const float* p) { return load (p); }
        static void storeFloats (float* p, Reg v) { store (p, v); }

        // Shuffles work within 128-bit halves; a permute of 64-bit pieces puts the halves in order.
        static Reg orderHalves (Reg v)
        {
            // Takes pieces 0, 2, 1, 3, so 0 2 8 10 4 6 12 14 becomes 0 2 4 6 8 10 12 14.
            return _mm256_castpd_ps (_mm256_permute4x64_pd (_mm256_castps_pd (v), _MM_SHUFFLE (3, 1, 2, 0)));
        }

        static void loadFloatPairs (const float* p, Reg& even, Reg& odd)
        {
            const Reg low = _mm256_loadu_ps (p), high = _mm256_loadu_ps (p + 8);
            even = orderHalves (_mm256_shuffle_ps (low, high, _MM_SHUFFLE (2, 0, 2, 0)));
            odd = orderHalves (_mm256_shuffle_ps (low, high, _MM_SHUFFLE (3, 1, 3, 1)));
        }

        static void storeFloatPairs (float* p, Reg even, Reg odd)
        {
            // The unpacks leave pairs 0, 1, 4, 5 in low and 2, 3, 6, 7 in high; 0x20 joins the
            // lower halves and 0x31 the upper, giving pairs 0 to 7.
            const Reg low = _mm256_unpacklo_ps (even, odd), high = _mm256_unpackhi_ps (even, odd);
            _mm256_storeu_ps (p, _mm256_permute2f128_ps (low, high, 0x20));
            _mm256_storeu_ps (p + 8, _mm256_permute2f128_ps (low, high, 0x31));
        }

        // Writes 32 floats, element i of register aj going to p[4 * i + j].
        static void storeTransposed4 (float* p, Reg a0, Reg a1, Reg a2, Reg a3)
        {
            const Reg t0 = _mm256_unpacklo_ps (a0, a1), t1 = _mm256_unpackhi_ps (a0, a1);
            const Reg t2 = _mm256_unpacklo_ps (a2, a3), t3 = _mm256_unpackhi_ps (a2, a3);
            // Here r0 gathers elements 0 and 4 of all four inputs, r1 1 and 5, r2 2 and 6, r3 3
            // and 7; the stores therefore take the lower halves first.
            const Reg r0 = _mm256_shuffle_ps (t0, t2, _MM_SHUFFLE (1, 0, 1, 0)), r1 = _mm256_shuffle_ps (t0, t2, _MM_SHUFFLE (3, 2, 3, 2));
            const Reg r2 = _mm256_shuffle_ps (t1, t3, _MM_SHUFFLE (1, 0, 1, 0)), r3 = _mm256_shuffle_ps (t1, t3, _MM_SHUFFLE (3, 2, 3, 2));
            _mm256_storeu_ps (p, _mm256_permute2f128_ps (r0, r1, 0x20));
            _mm256_storeu_ps (p + 8, _mm256_permute2f128_ps (r2, r3, 0x20));
            _mm256_storeu_ps (p + 16, _mm256_permute2f128_ps (r0, r1, 0x31));
            _mm256_storeu_ps (p + 24, _mm256_permute2f128_ps (r2, r3, 0x31));
        }

        // The operations of vectors wider than 4 lanes, seen as groups of 4 lanes (quads): lane j of
        // broadcastQuads holds p[j / 4]; withFirstQuad takes quad 0 from first and the rest from v;
        // storeQuadsTransposed stores quad i of ak at p + 16 i + 4 k.
        static Reg broadcastQuads (const float* p) { return _mm256_setr_m128 (_mm_set1_ps (p[0]), _mm_set1_ps (p[1])); }
        static Reg withFirstQuad (Reg v, Reg first) { return _mm256_blend_ps (v, first, 0x0f); }

        static void storeQuadsTransposed (float* p, Reg a0, Reg a1, Reg a2, Reg a3)
        {
            _mm256_storeu_ps (p, _mm256_permute2f128_ps (a0, a1, 0x20));
            _mm256_storeu_ps (p + 8, _mm256_permute2f128_ps (a2, a3, 0x20));
            _mm256_storeu_ps (p + 16, _mm256_permute2f128_ps (a0, a1, 0x31));
            _mm256_storeu_ps (p + 24, _mm256_permute2f128_ps (a2, a3, 0x31));
        }
    };

    struct Avx2Double
    {
        using Value = double;
        using Reg = __m256d;
        using Narrower = Sse2Double;
        static constexpr size_t width = 4;
        static Reg load (const double* p) { return _mm256_loadu_pd (p); }
        static void store (double* p, Reg v) { _mm256_storeu_pd (p, v); }
        static Reg broadcast (double v) { return _mm256_set1_pd (v); }
        static Reg add (Reg a, Reg b) { return _mm256_add_pd (a, b); }
        static Reg sub (Reg a, Reg b) { return _mm256_sub_pd (a, b); }
        static Reg mul (Reg a, Reg b) { return _mm256_mul_pd (a, b); }
        static Reg reverse (Reg v) { return _mm256_permute4x64_pd (v, _MM_SHUFFLE (0, 1, 2, 3)); }
        static Reg loadFloats (const float* p) { return _mm256_cvtps_pd (_mm_loadu_ps (p)); }
        // Each double is rounded to float only here, after the arithmetic.
        static void storeFloats (float* p, Reg v) { _mm_storeu_ps (p, _mm256_cvtpd_ps (v)); }

        static void loadFloatPairs (const float* p, Reg& even, Reg& odd)
        {
            const Reg low = _mm256_cvtps_pd (_mm_loadu_ps (p));
            const Reg high = _mm256_cvtps_pd (_mm_loadu_ps (p + 4));
            // From floats 0 to 7 the unpack gives 0 4 2 6, which the permute turns into 0 2 4 6.
            even = _mm256_permute4x64_pd (_mm256_unpacklo_pd (low, high), _MM_SHUFFLE (3, 1, 2, 0));
            odd = _mm256_permute4x64_pd (_mm256_unpackhi_pd (low, high), _MM_SHUFFLE (3, 1, 2, 0));
        }

        static void storeFloatPairs (float* p, Reg even, Reg odd)
        {
            // Narrowing first leaves each input in one 128-bit register, so the unpacks yield
            // pairs in order with no halves to swap.
            const __m128 e = _mm256_cvtpd_ps (even), o = _mm256_cvtpd_ps (odd);
            _mm_storeu_ps (p, _mm_unpacklo_ps (e, o));
            _mm_storeu_ps (p + 4, _mm_unpackhi_ps (e, o));
        }

        static void storeTransposed4 (double* p, Reg a0, Reg a1, Reg a2, Reg a3)
        {
            const Reg t0 = _mm256_unpacklo_pd (a0, a1), t1 = _mm256_unpackhi_pd (a0, a1);
            const Reg t2 = _mm256_unpacklo_pd (a2, a3), t3 = _mm256_unpackhi_pd (a2, a3);
            // Elements 0 and 2 sit in t0 and t2, 1 and 3 in t1 and t3, so each store holds one
            // element index from a0 to a3.
            _mm256_storeu_pd (p, _mm256_permute2f128_pd (t0, t2, 0x20));
            _mm256_storeu_pd (p + 4, _mm256_permute2f128_pd (t1, t3, 0x20));
            _mm256_storeu_pd (p + 8, _mm256_permute2f128_pd (t0, t2, 0x31));
            _mm256_storeu_pd (p + 12, _mm256_permute2f128_pd (t1, t3, 0x31));
        }
    };
} // namespace
} // namespace simdkernels
