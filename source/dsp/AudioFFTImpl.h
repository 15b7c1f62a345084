#pragma once

#include <cstddef>
#include <memory>

namespace audiofft
{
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

    /** Creates the one implementation, empty (length 0). Allocates. */
    std::unique_ptr<AudioFFTImpl> createImpl();
} // namespace details
} // namespace audiofft
