/*
 * Hands spectrum products and buffer sums to the kernel set that suits the running processor.
 */
#include "SpectrumArithmetic.h"

#include "SimdKernels.h"

void multiplyAccumulate (float* re, float* im, const float* reA, const float* imA, const float* reB, const float* imB, size_t len)
{
    // A single pair of spectra: count is 1, so the strides to a next pair are 0.
    simdkernels::activeKernels().accumulateProducts ({ re, im, reA, imA, reB, imB, len, 1, 0, 0 });
}

void multiplyAccumulate (ComplexSpectrum& result, const ComplexSpectrum& a, const ComplexSpectrum& b)
{
    multiplyAccumulate (result.real(), result.imag(), a.real(), a.imag(), b.real(), b.imag(), result.getSize());
}

void addBuffers (float* out, const float* a, const float* b, size_t len)
{
    simdkernels::activeKernels().addBuffers (out, a, b, len);
}
