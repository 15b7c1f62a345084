#pragma once

#include <cstddef>
#include <vector>

/**
    The inner loops of the FFT and the convolver, in a portable form and in vector forms compiled once per
    instruction set: the architecture picks its forms at build time, the processor the widest it runs. Every
    form performs the same IEEE operations per element in the same order (separate multiplies and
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

/**
    Where the N/2 + 1 bins of a real signal's spectrum live: re[k] and im[k] for 0 < k < N/2, DC's real part
    in re[0] and Nyquist's in *nyquist. Their imaginary parts, zero, are not stored, so nyquist may point at
    im[0] (the packed form) or at re[N/2].
*/
template <typename Float>
struct HalfSpectrumOf
{
    Float* re;
    Float* im;
    Float* nyquist;
};

using HalfSpectrum = HalfSpectrumOf<float>;
using ConstHalfSpectrum = HalfSpectrumOf<const float>;

/**
    A real transform of 2 * points samples runs as passes, each a loop over its work units: pass 0 pairs the
    samples (forward) or merges the spectrum (inverse), one unit per point; then one pass per stage of the
    complex transform, one unit per butterfly; the last splits the spectrum (forward) or unpairs the
    samples (inverse), one unit per point. A slice runs units first up to last of one pass; the passes must
    run in order, each one whole before the next begins, in slices that start and end on a multiple of 16
    or at the pass's ends. Every way of slicing gives the same result, bit for bit.
*/
struct TransformSlice
{
    size_t pass;
    size_t first;
    size_t last;
};

/** The radix-4 stages of the complex transform of points points, and one radix-2 stage for odd powers of two. */
inline size_t transformStageCount (size_t points)
{
    size_t stages = 0;
    size_t length = points;
    for (; length >= 4; length /= 4)
        ++stages;
    return length == 2 ? stages + 1 : stages;
}

inline size_t transformPassCount (size_t points)
{
    return transformStageCount (points) + 2;
}

inline size_t transformPassUnits (size_t points, size_t pass)
{
    if (pass == 0 || pass > transformStageCount (points))
        return points;
    size_t length = points;
    for (size_t stage = 1; stage < pass; ++stage)
        length /= 4;
    return length == 2 ? points / 2 : points / 4;
}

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

    /** A slice of the unscaled forward real transform; the bins come out as HalfSpectrum describes. */
    void (*forwardSlice) (const FftPlan& plan, const float* data, const HalfSpectrum& out, const TransformSlice& slice);

    /** A slice of the inverse real transform, scaled by 1/N. */
    void (*inverseSlice) (const FftPlan& plan, float* data, const ConstHalfSpectrum& in, const TransformSlice& slice);

    /** The same two computed in single precision: about twice as fast, a few ulp less exact. */
    void (*singleForwardSlice) (const SingleFftPlan& plan, const float* data, const HalfSpectrum& out, const TransformSlice& slice);
    void (*singleInverseSlice) (const SingleFftPlan& plan, float* data, const ConstHalfSpectrum& in, const TransformSlice& slice);

    /** Every pass of each of those four, whole. */
    void (*forward) (const FftPlan& plan, const float* data, const HalfSpectrum& out);
    void (*inverse) (const FftPlan& plan, float* data, const ConstHalfSpectrum& in);
    void (*singleForward) (const SingleFftPlan& plan, const float* data, const HalfSpectrum& out);
    void (*singleInverse) (const SingleFftPlan& plan, float* data, const ConstHalfSpectrum& in);
};

/** The portable form, plain C++ for any processor: the reference every vector form agrees with bit for bit. */
const KernelSet& portableKernels();

struct KernelVariant
{
    const char* name;
    const KernelSet* kernels;
};

/**
    Every form this processor runs: the portable one first, then the vector forms of its architecture
    from the narrowest to the widest. Never empty.
*/
const std::vector<KernelVariant>& availableKernels();

/** The widest form this processor runs. Lock-free, allocation-free, callable from any thread. */
const KernelSet& activeKernels();

/** The slice functions of the plan's precision. */
inline void forwardSlice (const KernelSet& kernels, const FftPlan& plan, const float* data, const HalfSpectrum& out, const TransformSlice& slice)
{
    kernels.forwardSlice (plan, data, out, slice);
}

inline void forwardSlice (const KernelSet& kernels, const SingleFftPlan& plan, const float* data, const HalfSpectrum& out, const TransformSlice& slice)
{
    kernels.singleForwardSlice (plan, data, out, slice);
}

inline void inverseSlice (const KernelSet& kernels, const FftPlan& plan, float* data, const ConstHalfSpectrum& in, const TransformSlice& slice)
{
    kernels.inverseSlice (plan, data, in, slice);
}

inline void inverseSlice (const KernelSet& kernels, const SingleFftPlan& plan, float* data, const ConstHalfSpectrum& in, const TransformSlice& slice)
{
    kernels.singleInverseSlice (plan, data, in, slice);
}

/** The whole transforms of the plan's precision. Never allocate. */
inline void forwardTransform (const KernelSet& kernels, const FftPlan& plan, const float* data, const HalfSpectrum& out)
{
    kernels.forward (plan, data, out);
}

inline void forwardTransform (const KernelSet& kernels, const SingleFftPlan& plan, const float* data, const HalfSpectrum& out)
{
    kernels.singleForward (plan, data, out);
}

inline void inverseTransform (const KernelSet& kernels, const FftPlan& plan, float* data, const ConstHalfSpectrum& in)
{
    kernels.inverse (plan, data, in);
}

inline void inverseTransform (const KernelSet& kernels, const SingleFftPlan& plan, float* data, const ConstHalfSpectrum& in)
{
    kernels.singleInverse (plan, data, in);
}
} // namespace simdkernels
