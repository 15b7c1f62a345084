#pragma once

#include "ResponseSpectra.h"
#include "SimdKernels.h"
#include "TailPartition.h"
#include "UniformConvolver.h"

#include <cstddef>
#include <memory>

/**
    Zero-latency convolution of one sample stream with one impulse response: every output sample comes out
    of the call that delivers its input sample, whatever the call lengths. The response's spectra, and how
    it is partitioned, are a ResponseSpectra that any number of convolvers share; a convolver owns its
    input history, its buffers and its state.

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
        power of two (0 and 1 give 1), in spectra of its own made with its variant; see
        ResponseSpectra::make. A response with nothing left leaves the convolver empty. Resets first, so the
        stream starts from silence. Allocates; must not overlap process.
    */
    void init (size_t blockSize, const float* ir, size_t irLen);

    /**
        Runs the shared spectra (not null), which it keeps until the next init or reset or its destruction,
        so none of those may happen on the audio thread. Resets first, so the stream starts from silence.
        Allocates its own state; must not overlap process.
    */
    void init (std::shared_ptr<const ResponseSpectra> spectra);

    /**
        Convolves the next len samples (any len, 0 included). input and output are the same array or do not
        overlap at all. Writes zeros when empty. No allocation, no lock, no system call: audio-thread safe.
    */
    void process (const float* input, float* output, size_t len);

    /** Returns to the empty state, frees all its storage and lets go of the spectra. Must not overlap process. */
    void reset();

    /** The shortest partition B, the head's; 0 when empty. */
    size_t getBlockSize() const { return head.getBlockSize(); }

    /** The number of B-sample segments the kept response spans; 0 when empty. */
    size_t getSegmentCount() const { return spectra != nullptr ? spectra->getSegmentCount() : 0; }

    /** The spectra it runs, null when empty. */
    const ResponseSpectra* getSpectra() const { return spectra.get(); }

    /** The tail's partition length; 0 when the response runs uniformly. */
    size_t getTailBlockSize() const { return tail.getBlockSize(); }

    /** The tail, empty when the response runs uniformly: how its work is spread over the ticks. */
    const TailPartition& getTail() const { return tail; }

private:
    UniformConvolver head;
    TailPartition tail;
    std::shared_ptr<const ResponseSpectra> spectra; // the head and the tail keep shares of their own parts
    const simdkernels::KernelSet* kernels;
};
