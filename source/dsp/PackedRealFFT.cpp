#include "PackedRealFFT.h"

#include "SpectrumArithmetic.h"

PackedRealFFT::PackedRealFFT (const simdkernels::KernelSet& kernelSet)
    : fft (audiofft::Arithmetic::singlePrecision, kernelSet)
{
}

PackedRealFFT::~PackedRealFFT() = default;

void PackedRealFFT::init (size_t newBins)
{
    bins = newBins;
    fft.init (2 * bins);
    if (bins == 0)
        spectrum.clear();
    else
        spectrum.resize (audiofft::AudioFFT::complexSize (2 * bins));
}

void PackedRealFFT::forward (const float* signal, float* packed)
{
    fft.fft (signal, spectrum.real(), spectrum.imag());
    packSpectrum (spectrum, packed, bins);
}

void PackedRealFFT::inverse (const float* packedRe, const float* packedIm, float* signal)
{
    unpackSpectrum (packedRe, packedIm, spectrum, bins);
    fft.ifft (signal, spectrum.real(), spectrum.imag());
}
