#include "AudioFFT.h"

namespace audiofft
{
AudioFFT::AudioFFT (Arithmetic arithmetic)
    : impl (details::createImpl (arithmetic))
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
    return size / 2 + 1;
}
} // namespace audiofft
