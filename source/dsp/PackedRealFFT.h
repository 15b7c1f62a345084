#pragma once

#include "OouraFFT.h"
#include "SimdKernels.h"

#include <cstddef>

/**
    The real transform of 2 B samples with its spectrum packed, the form the convolvers keep their
    spectra in: B real parts, then Nyquist's real part where DC's imaginary part was, then the other
    imaginary parts. In single precision: its rounding stays far below that of the spectral products.

    A transform also runs in slices of its passes (see simdkernels::TransformSlice), so that its work can
    be spread over several calls; the slices give the same bits as the whole transform. Only the first pass
    reads the input and only the last one writes the output, so the two may be the same storage.
*/
class PackedRealFFT final
{
public:
    /** An empty transform whose loops are the given variant. */
    explicit PackedRealFFT (const simdkernels::KernelSet& kernelSet);
    PackedRealFFT (const PackedRealFFT&) = delete;
    PackedRealFFT& operator= (const PackedRealFFT&) = delete;
    ~PackedRealFFT();

    /** Prepares transforms of 2 * bins samples, bins a power of two; 0 empties. Allocates. */
    void init (size_t bins);

    /** Unscaled forward transform of 2 B samples of signal into 2 B packed floats. No allocation. */
    void forward (const float* signal, float* packed);

    /** Inverse of the packed halves (B floats each) into 2 B samples, scaled by 1 / (2 B). No allocation. */
    void inverse (const float* packedRe, const float* packedIm, float* signal);

    /** One slice of forward. No allocation. */
    void forwardSlice (const float* signal, float* packed, const simdkernels::TransformSlice& slice);

    /** One slice of inverse. No allocation. */
    void inverseSlice (const float* packedRe, const float* packedIm, float* signal, const simdkernels::TransformSlice& slice);

    /** The passes of either transform, and the work units of one of them. */
    size_t passCount() const { return fft.passCount(); }
    size_t passUnits (size_t pass) const { return fft.passUnits (pass); }

private:
    size_t bins = 0;
    audiofft::details::OouraFFT<float> fft;
};
