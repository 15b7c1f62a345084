#include "PackedRealFFT.h"

PackedRealFFT::PackedRealFFT (const simdkernels::KernelSet& kernelSet)
    : fft (kernelSet)
{
}

PackedRealFFT::~PackedRealFFT() = default;

void PackedRealFFT::init (size_t newBins)
{
    bins = newBins;
    fft.init (2 * bins);
}

// The transforms store Nyquist where the packed form keeps it and never touch DC's imaginary part, so they
// read and write the packed spectrum directly.
void PackedRealFFT::forward (const float* signal, float* packed)
{
    fft.forward (signal, { packed, packed + bins, packed + bins });
}

void PackedRealFFT::inverse (const float* packedRe, const float* packedIm, float* signal)
{
    fft.inverse (signal, { packedRe, packedIm, packedIm });
}

void PackedRealFFT::forwardSlice (const float* signal, float* packed, const simdkernels::TransformSlice& slice)
{
    fft.forwardSlice (signal, { packed, packed + bins, packed + bins }, slice);
}

void PackedRealFFT::inverseSlice (const float* packedRe, const float* packedIm, float* signal, const simdkernels::TransformSlice& slice)
{
    fft.inverseSlice (signal, { packedRe, packedIm, packedIm }, slice);
}
