#pragma once

#include "SimdKernels.h"
#include "TailPartition.h"
#include "UniformConvolver.h"

#include <cstddef>

/**
    Zero-latency convolution of one sample stream with one impulse response: every output sample comes out
    of the call that delivers its input sample, whatever the call lengths.

    A short response (under 64 segments of B) runs as one uniformly partitioned convolver of partition B. A
    longer one keeps that convolver for its head (the first 16 B samples) and gives the rest to a tail in
    partitions of 8 B: a long partition needs far fewer spectral products per sample, and starting at twice
    its own length gives the tail a whole block of its own to compute each block in.

    What holds: the partitioning is a fixed function of the response's length and B, never of the
    processor, and every instruction-set variant performs the same operations in the same order (no fused
    multiply-add), so the output is the same bits everywhere. The tail's forward transform, products and
    inverse transform run in slices, one at every B samples (the first tick after a block included), priced
    so that at B = 64 no tick costs more than 1.3 times the median one for the responses the plug-in
    embeds. A block whose sums overflowed the float range leaves the output once the response and then the
    tail's partition have passed it.
*/
class FFTConvolver final
{
public:
    /**
        An empty convolver: process writes silence until init loads a response. Its transforms and spectrum
        loops are the given variant, by default the widest this processor runs. Allocates.
    */
    explicit FFTConvolver (const simdkernels::KernelSet& kernelSet = simdkernels::activeKernels());
    FFTConvolver (const FFTConvolver&) = delete;
    FFTConvolver& operator= (const FFTConvolver&) = delete;
    ~FFTConvolver();

    /**
        Loads irLen samples of ir (copied, no reference kept) with the partition blockSize rounded up to a
        power of two (0 and 1 give 1). Trailing samples below 1e-6 in magnitude are dropped; a response
        with nothing left leaves the convolver empty. Resets first, so the stream starts from silence.
        Allocates; must not overlap process.
    */
    void init (size_t blockSize, const float* ir, size_t irLen);

    /**
        Convolves the next len samples (any len, 0 included). input and output are the same array or do not
        overlap at all. Writes zeros when empty. No allocation, no lock, no system call: audio-thread safe.
    */
    void process (const float* input, float* output, size_t len);

    /** Returns to the empty state and frees all storage. Must not overlap process. */
    void reset();

    /** The shortest partition B, the head's; 0 when empty. */
    size_t getBlockSize() const { return head.getBlockSize(); }

    /** The number of B-sample segments the kept response spans; 0 when empty. */
    size_t getSegmentCount() const { return segmentCount; }

    /** The tail's partition length; 0 when the response runs uniformly. */
    size_t getTailBlockSize() const { return tail.getBlockSize(); }

    /** The tail, empty when the response runs uniformly: how its work is spread over the ticks. */
    const TailPartition& getTail() const { return tail; }

private:
    UniformConvolver head;
    TailPartition tail;
    size_t segmentCount = 0;
};
