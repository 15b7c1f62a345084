#pragma once

#include "Buffer.h"
#include "PackedRealFFT.h"
#include "SegmentSpectra.h"
#include "SimdKernels.h"

#include <cstddef>
#include <memory>
#include <vector>

/**
    The part of a response from 2 B samples on, convolved in partitions of B samples. Starting at 2 B means
    that the block that completes at sample t first matters at t + B: its forward transform, its products
    and its inverse transform run in slices over the next B samples, one at every tick (every tickLength
    samples), the first tick included. No latency of its own, no threads, no allocation.

    What holds: the block's work is one line of slices in a fixed order (the forward transform's passes,
    the products range of bins by range of bins, the inverse transform's passes, the overlap-add), each
    slice priced by costs measured per unit of work; tick k runs the line up to k / (B / tickLength) of the
    block's whole cost, cut at multiples of 16 units (the products at single units), as planned once when
    the response is loaded. So every tick costs its share to within one slice's rounding (for the responses
    the plug-in embeds, at most 1.3 times the median tick), and since every way of cutting the line gives
    the same bits, the output depends on the response and the call lengths alone.

    Its spectra, like the uniform convolver's, are packed: B real parts, then Nyquist's real part and the
    other imaginary parts. The response's come from a SegmentSpectra that convolvers may share, in ranges of
    rangeBins (B) bins, the products' units; the ring of input spectra has the same layout, so a range's
    products read two runs of memory. A block's work stays in the buffer its samples were kept in: the forward
    transform writes the spectrum over them, the products move it range by range into the ring as they
    reach it and leave their sums in its place, and the inverse transform writes the result over those.
*/
class TailPartition final
{
public:
    /** An empty tail whose spectrum loops are the given variant. */
    explicit TailPartition (const simdkernels::KernelSet& kernelSet);
    TailPartition (const TailPartition&) = delete;
    TailPartition& operator= (const TailPartition&) = delete;
    ~TailPartition();

    /**
        Runs the segments of spectra (not null, at least one), laid out in ranges of rangeBins of their block
        size, which must be a power of two and a multiple of tickLength; they are the response's from twice
        the block size on, and are kept until the next init or reset or the destruction. Starts from silence.
        Allocates its own state.
    */
    void init (std::shared_ptr<const SegmentSpectra> spectra, size_t tickLength);

    /** Returns to the empty state, frees all its storage and lets go of the spectra. */
    void reset();

    /** The bins of one range of the spectra a tail of partition blockSize runs. */
    static size_t rangeBins (size_t blockSize);

    /** Keeps the next n input samples, n at most samplesToTick(); addOutput must follow. */
    void keepInput (const float* input, size_t n);

    /**
        Adds this stretch's contribution to the output samples of the input keepInput kept, and when that
        completes a tick, runs the tick's slices of work. No allocation, no lock.
    */
    void addOutput (float* output, size_t n);

    /** The partition length B; 0 when empty. */
    size_t getBlockSize() const { return blockSize; }

    /** How many samples keepInput and addOutput may take before the next tick; only when not empty. */
    size_t samplesToTick() const { return tickLength - position % tickLength; }

    /** The ticks a block's work is spread over, B / tickLength; 0 when empty. */
    size_t getTickCount() const { return tickLength == 0 ? 0 : blockSize / tickLength; }

    /** What the tick-th tick after a block completes runs, by the measured costs of its slices; 0 past the last. */
    size_t tickCost (size_t tick) const;

private:
    // How far a block's line of work has run, and at what cost.
    struct Cursor
    {
        size_t item = 0;
        size_t unit = 0;
        size_t cost = 0;
    };

    // Units first up to last of one item of the line.
    struct Slice
    {
        size_t item;
        size_t first;
        size_t last;
    };

    size_t itemCount() const { return 2 * fft.passCount() + 2; }
    size_t itemUnits (size_t item) const;
    size_t itemUnitCost (size_t item) const;
    template <typename Visit>
    void advance (Cursor& cursor, size_t tick, Visit&& visit) const;
    void planTicks();
    void runTick();
    void runSlice (size_t item, size_t first, size_t last);
    void startBlock();
    size_t productParts() const;
    void accumulateProducts (size_t first, size_t last);
    void startRange (size_t firstBin);
    void accumulateSegments (size_t firstSegment, size_t count, size_t firstBin, size_t bins);
    void overlapAdd (size_t first, size_t last);

    size_t blockSize = 0;
    size_t tickLength = 0;
    size_t segmentCount = 0;
    size_t current = 0;
    std::shared_ptr<const SegmentSpectra> spectra;
    Buffer<float> inputSpectra; // the ring, laid out as spectra
    // Two blocks of 2 B: one filling, its second half zero, and one holding the last block's work.
    Buffer<float> inputBlocks;
    float* filling = nullptr;
    float* transforming = nullptr;
    Buffer<float> outputBlocks; // two blocks of B: one being played, one being built
    float* playing = nullptr;
    float* building = nullptr;
    Buffer<float> overlap; // the second half of the last inverse result
    PackedRealFFT fft;
    size_t position = 0;
    size_t ticksDone = 0;
    size_t totalCost = 0;
    // Every tick's slices in order, planned once: tick k runs slices[tickStarts[k]] up to
    // slices[tickStarts[k + 1]].
    std::vector<Slice> slices;
    std::vector<size_t> tickStarts;
    bool working = false;
    const simdkernels::KernelSet* kernels;
};
