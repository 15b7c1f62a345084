#pragma once

#include <cstddef>

namespace audiofft
{
/** The precision a transform computes in; its input and output are floats either way. */
enum class Arithmetic
{
    doublePrecision, // each bin the exact value rounded once to float, within a few ulp
    singlePrecision // about twice as fast; errors grow with log2 N, near 1e-7 of the spectrum's size
};

namespace details
{
    /** The interface of a real FFT implementation; see audiofft::AudioFFT for the contract. */
    class AudioFFTImpl
    {
    public:
        AudioFFTImpl() = default;
        AudioFFTImpl (const AudioFFTImpl&) = delete;
        AudioFFTImpl& operator= (const AudioFFTImpl&) = delete;
        virtual ~AudioFFTImpl();

        virtual void init (size_t size) = 0;
        virtual void fft (const float* data, float* re, float* im) = 0;
        virtual void ifft (float* data, const float* re, const float* im) = 0;
    };
} // namespace details
} // namespace audiofft
