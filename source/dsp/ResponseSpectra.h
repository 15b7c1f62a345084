#pragma once

#include "SegmentSpectra.h"
#include "SimdKernels.h"

#include <cstddef>
#include <memory>

/**
    An impulse response as FFTConvolver runs it with partition B: how it is partitioned and the spectra of
    its segments. A short response (under 64 segments of B) runs as one uniformly partitioned convolver of
    partition B. A longer one keeps that convolver for its head (the first 16 B samples) and gives the rest
    to a tail in partitions of 8 B: a long partition needs far fewer spectral products per sample, and
    starting at twice its own length gives the tail a whole block of its own to compute each block in.

    Made once and never changed, so every convolver of the response (both channels of an instance, every
    instance at a rate) reads the one copy and keeps only its input history and its state; the last owner
    to let go frees it, on whatever thread that is.
*/
class ResponseSpectra final
{
public:
    /**
        The spectra of irLen samples of ir (copied, no reference kept) with the partition blockSize rounded
        up to a power of two (0 and 1 give 1), made with the given variant's transforms, which give the same
        bits as every other. Trailing samples below 1e-6 in magnitude are dropped; a response with nothing
        left has no segments, and its convolvers stay silent. Allocates; any thread.
    */
    static std::shared_ptr<const ResponseSpectra> make (size_t blockSize, const float* ir, size_t irLen, const simdkernels::KernelSet& kernelSet = simdkernels::activeKernels());

    ResponseSpectra (const ResponseSpectra&) = delete;
    ResponseSpectra& operator= (const ResponseSpectra&) = delete;
    ~ResponseSpectra();

    /** The samples it was made from, trailing quiet ones included. */
    size_t getLength() const { return length; }

    /** The number of B-sample segments the kept response spans; 0 when nothing was kept. */
    size_t getSegmentCount() const { return segmentCount; }

    /** The head's segments of B, the uniform convolver's. */
    const SegmentSpectra& getHead() const { return head; }

    /** The tail's segments of 8 B from 16 B on; none when the response runs uniformly. */
    const SegmentSpectra& getTail() const { return tail; }

private:
    ResponseSpectra (size_t partition, const float* ir, size_t irLen, size_t keptLength, const simdkernels::KernelSet& kernelSet);

    size_t length;
    size_t segmentCount;
    SegmentSpectra head;
    SegmentSpectra tail;
};
