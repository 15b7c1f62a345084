#pragma once

#include <cstddef>

/**
    The inner loops of the FFT and the convolver, compiled once per instruction set and chosen at run time.
    Every variant performs the same IEEE operations per element in the same order (separate multiplies and
    adds, never fused), so all of them give bit-identical results; they differ only in how many elements
    one instruction handles.
*/
namespace simdkernels
{
/** Products of count pairs of split spectra, added one after the other onto re and im (len bins). */
struct ProductRun
{
    float* re;
    float* im;
    const float* reA;
    const float* imA;
    const float* reB;
    const float* imB;
    size_t len;
    size_t count;
    size_t strideA; // from one A spectrum to the next, in floats
    size_t strideB;
};

/**
    Tables and scratch of a real transform of 2 * points samples, all owned by the transform object, in the
    precision the transform computes in.
*/
template <typename Value>
struct FftPlanOf
{
    size_t points; // the complex transform length N/2
    const Value* stageTables; // per radix-4 stage: W^p, W^2p, W^3p for p < L/4 (real parts, then imaginary)
    const Value* cosines; // cos (2 pi k / N), k < N/2
    const Value* sines; // sin (2 pi k / N), k < N/2
    Value* work; // 4 * points values
};

using FftPlan = FftPlanOf<double>;
using SingleFftPlan = FftPlanOf<float>;

struct KernelSet
{
    /** For each bin i, in segment order: re[i] = (reA*reB - imA*imB) + re[i], im[i] = (reA*imB + imA*reB) + im[i]. */
    void (*accumulateProducts) (const ProductRun& run);

    /**
        The same on packed spectra, whose bin 0 carries the two purely real bins: DC in re[0] and Nyquist in
        im[0]. For those two, re[0] = reA*reB + re[0] and im[0] = imA*imB + im[0].
    */
    void (*accumulatePackedProducts) (const ProductRun& run);

    /** out[i] = a[i] + b[i]; out may alias a or b. */
    void (*addBuffers) (float* out, const float* a, const float* b, size_t len);

    /** Unscaled forward real transform into N/2 + 1 split bins, exact zeros in im[0] and im[N/2]. */
    void (*realForward) (const FftPlan& plan, const float* data, float* re, float* im);

    /** Inverse real transform scaled by 1/N; im[0] and im[N/2] are not read. */
    void (*realInverse) (const FftPlan& plan, float* data, const float* re, const float* im);

    /** The same two transforms computed in single precision: about twice as fast, a few ulp less exact. */
    void (*singleRealForward) (const SingleFftPlan& plan, const float* data, float* re, float* im);
    void (*singleRealInverse) (const SingleFftPlan& plan, float* data, const float* re, const float* im);
};

/** The SSE2 variant, which every x86-64 processor runs. */
const KernelSet& sse2Kernels();

/** The AVX2 variant; only to be called on processors that support AVX2. */
const KernelSet& avx2Kernels();

/** The AVX-512 variant; only to be called on processors that support AVX-512F. */
const KernelSet& avx512Kernels();

/** The widest variant this processor supports. Lock-free, allocation-free, callable from any thread. */
const KernelSet& activeKernels();
} // namespace simdkernels
