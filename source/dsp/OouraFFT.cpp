#include "OouraFFT.h"

#include <cassert>
#include <cmath>
#include <map>
#include <mutex>

namespace audiofft
{
namespace details
{
    namespace
    {
        constexpr double twoPi = 6.283185307179586476925286766559;

        // Used only inside an assert, so a build with NDEBUG leaves it without a caller.
        [[maybe_unused]] bool isValidLength (size_t n)
        {
            // Clearing the lowest set bit leaves zero only for a power of two: 8 & 7 is 0, but 12
            // & 11 is 8. Length 1 is refused because it has no half-length transform.
            return n == 0 || (n >= 2 && (n & (n - 1)) == 0);
        }

        // A stage table holds, for p < L/4, the twiddles W^p, W^2p and W^3p of W = exp(-2 pi i / L),
        // as six arrays of L/4 values: real and imaginary parts of each power in turn.
        size_t stageTableSize (size_t points)
        {
            size_t total = 0;
            // For 32 points the lengths are 32 and 8, giving 48 + 12 = 60 values; the remaining
            // length 2 is the radix-2 stage, which needs no twiddles.
            for (size_t length = points; length >= 4; length /= 4)
                total += 6 * (length / 4);
            return total;
        }

        // Computed in double and rounded once, whatever the precision of the transform.
        template <typename Value>
        void fillStageTable (Value* table, size_t length)
        {
            const size_t quarter = length / 4;
            for (size_t power = 1; power <= 3; ++power)
            {
                // With quarter = 8, power 2 has its real parts at 16 and its imaginary parts at
                // 24, the offsets Butterfly4::twiddle reads.
                Value* wr = table + 2 * (power - 1) * quarter;
                Value* wi = wr + quarter;
                for (size_t p = 0; p < quarter; ++p)
                {
                    const double angle = twoPi * static_cast<double> (power * p) / static_cast<double> (length);
                    wr[p] = static_cast<Value> (std::cos (angle));
                    wi[p] = static_cast<Value> (-std::sin (angle));
                }
            }
        }

        // Twiddles of every radix-4 stage, then the split's cosines and sines.
        template <typename Value>
        std::vector<Value> makeTables (size_t size)
        {
            const size_t points = size / 2;
            std::vector<Value> tables (stageTableSize (points) + 2 * points);
            Value* table = tables.data();
            for (size_t length = points; length >= 4; length /= 4)
            {
                fillStageTable (table, length);
                table += 6 * (length / 4);
            }

            // The split between the half-length complex transform and the real spectrum turns by exp(-2 pi i k / N).
            for (size_t k = 0; k < points; ++k)
            {
                const double angle = twoPi * static_cast<double> (k) / static_cast<double> (size);
                table[k] = static_cast<Value> (std::cos (angle));
                table[points + k] = static_cast<Value> (std::sin (angle));
            }
            return tables;
        }

        // The tables depend on the length alone, so every transform of a length in the process reads one
        // copy, freed with the last of them; an entry is kept for each length ever used.
        template <typename Value>
        std::shared_ptr<const std::vector<Value>> sharedTables (size_t size)
        {
            static std::mutex lock;
            static std::map<size_t, std::weak_ptr<const std::vector<Value>>> inUse;
            const std::scoped_lock guard (lock);
            auto& entry = inUse[size];
            if (auto tables = entry.lock())
                return tables;

            auto tables = std::make_shared<const std::vector<Value>> (makeTables<Value> (size));
            entry = tables;
            return tables;
        }
    } // namespace

    // Only the address of the kernel set is kept, so the set must outlive the transform.
    template <typename Value>
    OouraFFT<Value>::OouraFFT (const simdkernels::KernelSet& kernelSet)
        : kernels (&kernelSet)
    {
    }

    template <typename Value>
    OouraFFT<Value>::~OouraFFT() = default;

    template <typename Value>
    void OouraFFT<Value>::init (size_t newSize)
    {
        assert (isValidLength (newSize) && "the FFT length must be 0 or a power of two of at least 2");
        if (newSize == size)
            return;

        size = newSize;
        const size_t points = size / 2;
        trigTable = size == 0 ? nullptr : sharedTables<Value> (size);
        // A fresh vector rather than assign(), so that length 0 gives the memory back.
        workBuffer = std::vector<Value> (4 * points);

        const Value* stageTables = trigTable != nullptr ? trigTable->data() : nullptr;
        const Value* cosines = stageTables + stageTableSize (points);
        plan = { points, stageTables, cosines, cosines + points, workBuffer.data() };
    }

    template <typename Value>
    void OouraFFT<Value>::fft (const float* data, float* re, float* im)
    {
        const size_t points = size / 2;
        forward (data, { re, im, re + points });
        // The split writes only the real parts of DC and Nyquist, so without these two lines the
        // caller's old values would remain.
        im[0] = 0.0f;
        im[points] = 0.0f;
    }

    template <typename Value>
    void OouraFFT<Value>::ifft (float* data, const float* re, const float* im)
    {
        inverse (data, { re, im, re + size / 2 });
    }

    template <typename Value>
    void OouraFFT<Value>::forwardSlice (const float* data, const simdkernels::HalfSpectrum& out, const simdkernels::TransformSlice& slice)
    {
        simdkernels::forwardSlice (*kernels, plan, data, out, slice);
    }

    template <typename Value>
    void OouraFFT<Value>::inverseSlice (float* data, const simdkernels::ConstHalfSpectrum& in, const simdkernels::TransformSlice& slice)
    {
        simdkernels::inverseSlice (*kernels, plan, data, in, slice);
    }

    template <typename Value>
    void OouraFFT<Value>::forward (const float* data, const simdkernels::HalfSpectrum& out)
    {
        simdkernels::forwardTransform (*kernels, plan, data, out);
    }

    template <typename Value>
    void OouraFFT<Value>::inverse (float* data, const simdkernels::ConstHalfSpectrum& in)
    {
        simdkernels::inverseTransform (*kernels, plan, data, in);
    }

    template class OouraFFT<float>;
    template class OouraFFT<double>;
} // namespace details
} // namespace audiofft
