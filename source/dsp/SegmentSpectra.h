#pragma once

#include "Buffer.h"
#include "SimdKernels.h"

#include <cstddef>

/**
    A stretch of response cut into segments of B samples, each transformed zero-padded to 2 B samples into a
    packed spectrum (B real parts, then Nyquist's real part and the other imaginary parts), and laid out in the
    order the spectral products read them: range after range of bins, within a range segment after segment,
    each segment's real parts then its imaginary parts. The products of one range then stream through one
    run of memory instead of gathering a few cache lines from every segment; a single range of all B bins is
    plain segment order. Never changes once made, so any number of convolvers on any threads read one copy.
*/
class SegmentSpectra final
{
public:
    /** Where the bins of segmentCount spectra live in a slab: the responses' and the input rings' alike. */
    struct Layout
    {
        size_t blockSize = 0;
        size_t rangeBins = 0; // a power of two up to blockSize
        size_t segmentCount = 0;

        /** The floats from one segment's range to the next segment's same range. */
        size_t stride() const { return 2 * rangeBins; }

        /** The floats a slab takes. */
        size_t size() const { return 2 * blockSize * segmentCount; }

        /** Where segment's real part of bin firstBin, a multiple of rangeBins, lies: its range's imaginary parts follow rangeBins later. */
        size_t offset (size_t segment, size_t firstBin) const { return (firstBin / rangeBins * segmentCount + segment) * stride(); }

        /** Copies the range from firstBin on of a packed spectrum of 2 B floats into segment's place in slab. */
        void place (const float* packed, float* slab, size_t segment, size_t firstBin) const;
    };

    /**
        The spectra of length samples (none leave it without segments) in segments of blockSize, a power of
        two, in ranges of rangeBins, transformed with the given variant, whose transforms give the same bits
        as every other. Allocates.
    */
    SegmentSpectra (size_t blockSize, size_t rangeBins, const float* samples, size_t length, const simdkernels::KernelSet& kernels);
    SegmentSpectra (const SegmentSpectra&) = delete;
    SegmentSpectra& operator= (const SegmentSpectra&) = delete;
    ~SegmentSpectra();

    const Layout& getLayout() const { return layout; }
    size_t getBlockSize() const { return layout.blockSize; }
    size_t getSegmentCount() const { return layout.segmentCount; }

    /** Segment's real parts from firstBin, a multiple of the range, on; the imaginary parts follow a range later. */
    const float* at (size_t segment, size_t firstBin) const { return spectra.getData() + layout.offset (segment, firstBin); }

private:
    Layout layout;
    Buffer<float> spectra;
};
