/*
 * Forwards each call through one virtual interface to an Ooura transform, whose precision and
 * kernel set are chosen once, at construction, and hold for the object's life.
 */
#include "AudioFFT.h"

#include "OouraFFT.h"

namespace audiofft
{
namespace
{
    std::unique_ptr<details::AudioFFTImpl> createImpl (Arithmetic arithmetic, const simdkernels::KernelSet& kernelSet)
    {
        if (arithmetic == Arithmetic::singlePrecision)
            return std::make_unique<details::OouraFFT<float>> (kernelSet);
        return std::make_unique<details::OouraFFT<double>> (kernelSet);
    }
} // namespace

AudioFFT::AudioFFT (Arithmetic arithmetic, const simdkernels::KernelSet& kernelSet)
    : impl (createImpl (arithmetic, kernelSet))
{
}

AudioFFT::~AudioFFT() = default;

void AudioFFT::init (size_t size)
{
    impl->init (size);
}

void AudioFFT::fft (const float* data, float* re, float* im)
{
    impl->fft (data, re, im);
}

void AudioFFT::ifft (float* data, const float* re, const float* im)
{
    impl->ifft (data, re, im);
}

size_t AudioFFT::complexSize (size_t size)
{
    // The upper bins of a real signal mirror the lower ones as conjugates, so 8 samples need only
    // bins 0 to 4.
    return size / 2 + 1;
}
} // namespace audiofft
