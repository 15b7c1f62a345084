// Compiled with AVX-512F enabled; listed by availableKernels() only on processors that have it. The
// spectrum products and the single-precision FFT use 16-float vectors; the double-precision FFT keeps the
// AVX2 form, whose four-lane shuffles fit its radix-4 stages.

#include "Avx2Traits.h"
#include "X86Kernels.h"

namespace simdkernels
{
namespace
{
    struct Avx512Float
    {
        using Value = float;
        using Reg = __m512;
        using Narrower = Avx2Float;
        static constexpr size_t width = 16;
        static constexpr size_t tile = 4; // the 64 packed bins of a 128-point transform in one pass
        static Reg load (const float* p) { return _mm512_loadu_ps (p); }
        static void store (float* p, Reg v) { _mm512_storeu_ps (p, v); }
        static Reg broadcast (float v) { return _mm512_set1_ps (v); }
        static Reg add (Reg a, Reg b) { return _mm512_add_ps (a, b); }
        static Reg sub (Reg a, Reg b) { return _mm512_sub_ps (a, b); }
        static Reg mul (Reg a, Reg b) { return _mm512_mul_ps (a, b); }
        static Reg reverse (Reg v) { return _mm512_permutex2var_ps (v, _mm512_setr_epi32 (15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0), v); }
        static Reg withFirstLane (Reg v, Reg first) { return _mm512_mask_blend_ps (0x0001, v, first); }
        static Reg loadFloats (const float* p) { return load (p); }
        static void storeFloats (float* p, Reg v) { store (p, v); }

        // Lanes 0 to 7 of a and b, then lanes 8 to 15, taken in turns.
        static Reg interleaveLow (Reg a, Reg b) { return _mm512_permutex2var_ps (a, _mm512_setr_epi32 (0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23), b); }
        static Reg interleaveHigh (Reg a, Reg b) { return _mm512_permutex2var_ps (a, _mm512_setr_epi32 (8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31), b); }

        static void loadFloatPairs (const float* p, Reg& even, Reg& odd)
        {
            const Reg low = _mm512_loadu_ps (p), high = _mm512_loadu_ps (p + 16);
            even = _mm512_permutex2var_ps (low, _mm512_setr_epi32 (0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30), high);
            odd = _mm512_permutex2var_ps (low, _mm512_setr_epi32 (1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31), high);
        }

        static void storeFloatPairs (float* p, Reg even, Reg odd)
        {
            _mm512_storeu_ps (p, interleaveLow (even, odd));
            _mm512_storeu_ps (p + 16, interleaveHigh (even, odd));
        }

        // The pairs (a0, a1) and (a2, a3) interleaved, then the pairs of pairs, as 64-bit elements.
        static void storeTransposed4 (float* p, Reg a0, Reg a1, Reg a2, Reg a3)
        {
            const auto first = _mm512_setr_epi64 (0, 8, 1, 9, 2, 10, 3, 11), second = _mm512_setr_epi64 (4, 12, 5, 13, 6, 14, 7, 15);
            const __m512d low01 = _mm512_castps_pd (interleaveLow (a0, a1)), low23 = _mm512_castps_pd (interleaveLow (a2, a3));
            const __m512d high01 = _mm512_castps_pd (interleaveHigh (a0, a1)), high23 = _mm512_castps_pd (interleaveHigh (a2, a3));
            _mm512_storeu_pd (p, _mm512_permutex2var_pd (low01, first, low23));
            _mm512_storeu_pd (p + 16, _mm512_permutex2var_pd (low01, second, low23));
            _mm512_storeu_pd (p + 32, _mm512_permutex2var_pd (high01, first, high23));
            _mm512_storeu_pd (p + 48, _mm512_permutex2var_pd (high01, second, high23));
        }

        // As in Avx2Float, over four quads.
        static Reg broadcastQuads (const float* p)
        {
            const Reg four = _mm512_maskz_loadu_ps (0x000f, p);
            return _mm512_permutex2var_ps (four, _mm512_setr_epi32 (0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3), four);
        }

        static Reg withFirstQuad (Reg v, Reg first) { return _mm512_mask_blend_ps (0x000f, v, first); }

        // Four quads of a and b, moved as pairs of 64-bit elements: quad i of the result is quad qi of
        // a, or of b for qi from 4 to 7.
        static Reg pickQuads (Reg a, Reg b, int q0, int q1, int q2, int q3)
        {
            const auto indices = _mm512_setr_epi64 (2 * q0, 2 * q0 + 1, 2 * q1, 2 * q1 + 1, 2 * q2, 2 * q2 + 1, 2 * q3, 2 * q3 + 1);
            return _mm512_castpd_ps (_mm512_permutex2var_pd (_mm512_castps_pd (a), indices, _mm512_castps_pd (b)));
        }

        // Quads 0 and 1 of each pair (a0, a1) and (a2, a3) interleaved, and quads 2 and 3, then the
        // halves of those paired.
        static void storeQuadsTransposed (float* p, Reg a0, Reg a1, Reg a2, Reg a3)
        {
            const Reg low01 = pickQuads (a0, a1, 0, 4, 1, 5), high01 = pickQuads (a0, a1, 2, 6, 3, 7);
            const Reg low23 = pickQuads (a2, a3, 0, 4, 1, 5), high23 = pickQuads (a2, a3, 2, 6, 3, 7);
            _mm512_storeu_ps (p, pickQuads (low01, low23, 0, 1, 4, 5));
            _mm512_storeu_ps (p + 16, pickQuads (low01, low23, 2, 3, 6, 7));
            _mm512_storeu_ps (p + 32, pickQuads (high01, high23, 0, 1, 4, 5));
            _mm512_storeu_ps (p + 48, pickQuads (high01, high23, 2, 3, 6, 7));
        }
    };
} // namespace

const KernelSet& avx512Kernels()
{
    static constexpr KernelSet kernels = makeKernelSet<Avx512Float, Avx2Double, Avx512Float>();
    return kernels;
}
} // namespace simdkernels
