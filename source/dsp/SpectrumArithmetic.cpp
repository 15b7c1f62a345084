#include "SpectrumArithmetic.h"

#include "SimdKernels.h"

#include <algorithm>

void multiplyAccumulate (float* re, float* im, const float* reA, const float* imA, const float* reB, const float* imB, size_t len)
{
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

void packSpectrum (const ComplexSpectrum& full, float* packed, size_t bins)
{
    std::copy (full.real(), full.real() + bins, packed);
    packed[bins] = full.real()[bins];
    std::copy (full.imag() + 1, full.imag() + bins, packed + bins + 1);
}

void unpackSpectrum (const float* packedRe, const float* packedIm, ComplexSpectrum& full, size_t bins)
{
    std::copy (packedRe, packedRe + bins, full.real());
    full.real()[bins] = packedIm[0];
    full.imag()[0] = 0.0f;
    std::copy (packedIm + 1, packedIm + bins, full.imag() + 1);
    full.imag()[bins] = 0.0f;
}
