#pragma once

#include "AudioFFTImpl.h"
#include "SimdKernels.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace audiofft
{
namespace details
{
    /**
            The real FFT behind audiofft::AudioFFT, with its conventions. A length-N real transform runs as a
            complex transform of N/2 points (even samples as real parts, odd samples as imaginary parts;
            radix-4 Stockham stages, one radix-2 stage for odd powers of two) followed by the split into the
            half spectrum. All arithmetic is in the precision Value, float or double; in double, floats are
            widened on the way in and narrowed once on the way out. Transforms never allocate.
        */
    template <typename Value>
    class OouraFFT final : public AudioFFTImpl
    {
    public:
        /** An empty transform (length 0) whose inner loops are the given variant, by default the fastest one. */
        explicit OouraFFT (const simdkernels::KernelSet& kernelSet = simdkernels::activeKernels());
        ~OouraFFT() override;

        /**
            Sets the length (0 or a power of two >= 2, asserted), only if it changed: it then takes the
            tables of the length, which every transform of that length in the process shares, and allocates.
            Not for the audio thread: it may lock, and free the tables of the length it leaves.
        */
        void init (size_t newSize) override;

        /** Forward, unscaled; writes N/2 + 1 bins with exact zeros in im[0] and im[N/2]. No allocation. */
        void fft (const float* data, float* re, float* im) override;

        /** Inverse, scaled by 1/N; im[0] and im[N/2] are not read. No allocation. */
        void ifft (float* data, const float* re, const float* im) override;

        /** The forward transform whole, into bins placed as out says. No allocation. */
        void forward (const float* data, const simdkernels::HalfSpectrum& out);

        /** The inverse transform whole, scaled by 1/N, from bins placed as in says. No allocation. */
        void inverse (float* data, const simdkernels::ConstHalfSpectrum& in);

        /** One slice of the forward transform; see simdkernels::TransformSlice for the order. No allocation. */
        void forwardSlice (const float* data, const simdkernels::HalfSpectrum& out, const simdkernels::TransformSlice& slice);

        /** One slice of the inverse transform, scaled by 1/N. No allocation. */
        void inverseSlice (float* data, const simdkernels::ConstHalfSpectrum& in, const simdkernels::TransformSlice& slice);

        /** The number of passes, and the work units of one of them, of the current length's transforms. */
        size_t passCount() const { return simdkernels::transformPassCount (size / 2); }
        size_t passUnits (size_t pass) const { return simdkernels::transformPassUnits (size / 2, pass); }

    private:
        size_t size = 0;
        std::shared_ptr<const std::vector<Value>> trigTable; // null for length 0
        std::vector<Value> workBuffer; // two complex signals of N/2 points for the ping-pong stages
        simdkernels::FftPlanOf<Value> plan {};
        const simdkernels::KernelSet* kernels;
    };

    extern template class OouraFFT<float>;
    extern template class OouraFFT<double>;
} // namespace details
} // namespace audiofft
