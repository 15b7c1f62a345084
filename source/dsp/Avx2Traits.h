#pragma once

// Vector traits for AVX2, for the sources compiled with AVX2 enabled; internal linkage, like everything they
// are instantiated with (see SimdAlgorithms.h).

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
        using Reg = __m256;
        static constexpr size_t width = 8;
        static constexpr size_t tile = 4;
        static Reg load (const float* p) { return _mm256_loadu_ps (p); }
        static void store (float* p, Reg v) { _mm256_storeu_ps (p, v); }
        static Reg add (Reg a, Reg b) { return _mm256_add_ps (a, b); }
        static Reg sub (Reg a, Reg b) { return _mm256_sub_ps (a, b); }
        static Reg mul (Reg a, Reg b) { return _mm256_mul_ps (a, b); }
    };

    struct Avx2Double
    {
        using Reg = __m256d;
        static constexpr size_t width = 4;
        static Reg load (const double* p) { return _mm256_loadu_pd (p); }
        static void store (double* p, Reg v) { _mm256_storeu_pd (p, v); }
        static Reg broadcast (double v) { return _mm256_set1_pd (v); }
        static Reg add (Reg a, Reg b) { return _mm256_add_pd (a, b); }
        static Reg sub (Reg a, Reg b) { return _mm256_sub_pd (a, b); }
        static Reg mul (Reg a, Reg b) { return _mm256_mul_pd (a, b); }
        static Reg reverse (Reg v) { return _mm256_permute4x64_pd (v, _MM_SHUFFLE (0, 1, 2, 3)); }
        static Reg widen (const float* p) { return _mm256_cvtps_pd (_mm_loadu_ps (p)); }
        static void narrow (float* p, Reg v) { _mm_storeu_ps (p, _mm256_cvtpd_ps (v)); }

        static void widenEvenOdd (const float* p, Reg& even, Reg& odd)
        {
            const Reg low = _mm256_cvtps_pd (_mm_loadu_ps (p));
            const Reg high = _mm256_cvtps_pd (_mm_loadu_ps (p + 4));
            even = _mm256_permute4x64_pd (_mm256_unpacklo_pd (low, high), _MM_SHUFFLE (3, 1, 2, 0));
            odd = _mm256_permute4x64_pd (_mm256_unpackhi_pd (low, high), _MM_SHUFFLE (3, 1, 2, 0));
        }

        static void narrowInterleaved (float* p, Reg even, Reg odd)
        {
            const __m128 e = _mm256_cvtpd_ps (even), o = _mm256_cvtpd_ps (odd);
            _mm_storeu_ps (p, _mm_unpacklo_ps (e, o));
            _mm_storeu_ps (p + 4, _mm_unpackhi_ps (e, o));
        }

        static void storeTransposed4 (double* p, Reg a0, Reg a1, Reg a2, Reg a3)
        {
            const Reg t0 = _mm256_unpacklo_pd (a0, a1), t1 = _mm256_unpackhi_pd (a0, a1);
            const Reg t2 = _mm256_unpacklo_pd (a2, a3), t3 = _mm256_unpackhi_pd (a2, a3);
            _mm256_storeu_pd (p, _mm256_permute2f128_pd (t0, t2, 0x20));
            _mm256_storeu_pd (p + 4, _mm256_permute2f128_pd (t1, t3, 0x20));
            _mm256_storeu_pd (p + 8, _mm256_permute2f128_pd (t0, t2, 0x31));
            _mm256_storeu_pd (p + 12, _mm256_permute2f128_pd (t1, t3, 0x31));
        }
    };
} // namespace
} // namespace simdkernels
