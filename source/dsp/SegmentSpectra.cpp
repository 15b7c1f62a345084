#include "SegmentSpectra.h"

#include "PackedRealFFT.h"

#include <algorithm>

namespace
{
size_t segmentsOf (size_t length, size_t blockSize)
{
    return length == 0 ? 0 : (length + blockSize - 1) / blockSize;
}
} // namespace

void SegmentSpectra::Layout::place (const float* packed, float* slab, size_t segment, size_t firstBin) const
{
    float* target = slab + offset (segment, firstBin);
    const float* re = packed + firstBin;
    const float* im = packed + blockSize + firstBin;
    std::copy (re, re + rangeBins, target);
    std::copy (im, im + rangeBins, target + rangeBins);
}

SegmentSpectra::SegmentSpectra (size_t blockSize, size_t rangeBins, const float* samples, size_t length, const simdkernels::KernelSet& kernels)
    : layout { blockSize, rangeBins, segmentsOf (length, blockSize) }
{
    if (layout.segmentCount == 0)
        return;

    spectra.resize (layout.size());
    PackedRealFFT fft (kernels);
    fft.init (blockSize);
    Buffer<float> segment;
    segment.resize (2 * blockSize);
    Buffer<float> packed;
    packed.resize (2 * blockSize);

    for (size_t i = 0; i < layout.segmentCount; ++i)
    {
        const size_t start = i * blockSize;
        const size_t n = std::min (length - start, blockSize);
        std::copy (samples + start, samples + start + n, segment.getData());
        std::fill (segment.getData() + n, segment.getData() + 2 * blockSize, 0.0f);
        fft.forward (segment.getData(), packed.getData());

        for (size_t bin = 0; bin < blockSize; bin += rangeBins)
            layout.place (packed.getData(), spectra.getData(), i, bin);
    }
}

SegmentSpectra::~SegmentSpectra() = default;
