#pragma once

#include "AudioFFTImpl.h"
#include "SimdKernels.h"

#include <cstddef>
#include <memory>

namespace audiofft
{
/**
        Real FFT of a power-of-two length N on float arrays, computed in double precision or, where speed
        matters more than the last bits, in single precision.

        Conventions: X[k] = sum over j of x[j] * exp(-2 pi i j k / N) (engineering sign), unscaled
        forward, 1/N on the inverse. The half spectrum is split: re and im hold N/2 + 1 bins each,
        bin 0 is DC and bin N/2 is Nyquist; the forward transform writes exact zeros to im[0] and
        im[N/2], the inverse ignores them. Inputs are only read, outputs only written, and they
        must not share storage.

        Precondition: every length passed to init is 0 or a power of two of at least 2. Any other
        length is a programming error, asserted in debug builds.

        One object serves one thread at a time; transforms never allocate or lock.
    */
class AudioFFT final
{
public:
    /** Creates an empty transform (length 0) computing in the given precision, its inner loops the
        given variant, by default the widest this processor runs. Allocates. */
    explicit AudioFFT (Arithmetic arithmetic = Arithmetic::doublePrecision, const simdkernels::KernelSet& kernelSet = simdkernels::activeKernels());
    AudioFFT (const AudioFFT&) = delete;
    AudioFFT& operator= (const AudioFFT&) = delete;
    ~AudioFFT();

    /** Prepares length size (0 empties the object) when size changes, with the tables every transform of
        that length in the process shares. Allocates and locks then. */
    void init (size_t size);

    /** Forward transform of N samples into N/2 + 1 bins, unscaled; im[0] and im[N/2] become exactly 0. */
    void fft (const float* data, float* re, float* im);

    /** Inverse transform of N/2 + 1 bins into N samples, scaled by 1/N; im[0] and im[N/2] are ignored. */
    void ifft (float* data, const float* re, const float* im);

    /** The number of bins for a transform of length size: size / 2 + 1. */
    static size_t complexSize (size_t size);

private:
    std::unique_ptr<details::AudioFFTImpl> impl;
};
} // namespace audiofft
