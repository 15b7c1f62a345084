// Compiled with AVX-512F enabled; reached only through activeKernels() on processors that have it. The
// spectrum products use 16-float vectors; both precisions of the FFT keep the AVX2 form, whose shuffles
// fit their radix-4 stages.

#include "Avx2Traits.h"

namespace simdkernels
{
namespace
{
    struct Avx512Float
    {
        using Reg = __m512;
        static constexpr size_t width = 16;
        static constexpr size_t tile = 4; // the 64 packed bins of a 128-point transform in one pass
        static Reg load (const float* p) { return _mm512_loadu_ps (p); }
        static void store (float* p, Reg v) { _mm512_storeu_ps (p, v); }
        static Reg add (Reg a, Reg b) { return _mm512_add_ps (a, b); }
        static Reg sub (Reg a, Reg b) { return _mm512_sub_ps (a, b); }
        static Reg mul (Reg a, Reg b) { return _mm512_mul_ps (a, b); }
    };
} // namespace

const KernelSet& avx512Kernels()
{
    static constexpr KernelSet kernels = makeKernelSet<Avx512Float, Avx2Double, Avx2Float>();
    return kernels;
}
} // namespace simdkernels
