#include "SimdAlgorithms.h"

#include <emmintrin.h>

namespace simdkernels
{
namespace
{
    struct Sse2Float
    {
        using Reg = __m128;
        static constexpr size_t width = 4;
        static constexpr size_t tile = 4;
        static Reg load (const float* p) { return _mm_loadu_ps (p); }
        static void store (float* p, Reg v) { _mm_storeu_ps (p, v); }
        static Reg add (Reg a, Reg b) { return _mm_add_ps (a, b); }
        static Reg sub (Reg a, Reg b) { return _mm_sub_ps (a, b); }
        static Reg mul (Reg a, Reg b) { return _mm_mul_ps (a, b); }
    };

    struct Sse2Double
    {
        using Reg = __m128d;
        static constexpr size_t width = 2;
        static Reg load (const double* p) { return _mm_loadu_pd (p); }
        static void store (double* p, Reg v) { _mm_storeu_pd (p, v); }
        static Reg broadcast (double v) { return _mm_set1_pd (v); }
        static Reg add (Reg a, Reg b) { return _mm_add_pd (a, b); }
        static Reg sub (Reg a, Reg b) { return _mm_sub_pd (a, b); }
        static Reg mul (Reg a, Reg b) { return _mm_mul_pd (a, b); }
        static Reg reverse (Reg v) { return _mm_shuffle_pd (v, v, 1); }

        static Reg widen (const float* p)
        {
            return _mm_cvtps_pd (_mm_castsi128_ps (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (p))));
        }

        static void narrow (float* p, Reg v)
        {
            _mm_storel_epi64 (reinterpret_cast<__m128i*> (p), _mm_castps_si128 (_mm_cvtpd_ps (v)));
        }

        static void widenEvenOdd (const float* p, Reg& even, Reg& odd)
        {
            const __m128 v = _mm_loadu_ps (p);
            even = _mm_cvtps_pd (_mm_shuffle_ps (v, v, _MM_SHUFFLE (2, 0, 2, 0)));
            odd = _mm_cvtps_pd (_mm_shuffle_ps (v, v, _MM_SHUFFLE (3, 1, 3, 1)));
        }

        static void narrowInterleaved (float* p, Reg even, Reg odd)
        {
            _mm_storeu_ps (p, _mm_unpacklo_ps (_mm_cvtpd_ps (even), _mm_cvtpd_ps (odd)));
        }

        static void storeTransposed4 (double* p, Reg a0, Reg a1, Reg a2, Reg a3)
        {
            _mm_storeu_pd (p, _mm_unpacklo_pd (a0, a1));
            _mm_storeu_pd (p + 2, _mm_unpacklo_pd (a2, a3));
            _mm_storeu_pd (p + 4, _mm_unpackhi_pd (a0, a1));
            _mm_storeu_pd (p + 6, _mm_unpackhi_pd (a2, a3));
        }
    };
} // namespace

const KernelSet& sse2Kernels()
{
    static constexpr KernelSet kernels = makeKernelSet<Sse2Float, Sse2Double>();
    return kernels;
}
} // namespace simdkernels
