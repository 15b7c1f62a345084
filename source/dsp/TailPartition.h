#pragma once

#include "Buffer.h"
#include "ComplexSpectrum.h"
#include "PackedRealFFT.h"
#include "SimdKernels.h"

#include <cstddef>

/**
    The part of a response from 2 B samples on, convolved in partitions of B samples. Starting at 2 B means
    that the block that completes at sample t first matters at t + B: the work of a block is spread over the
    next B samples, a slice at every tick (every tickLength samples). The products are cut into shares of the
    bins, but each transform runs whole within one tick, so the two ticks that carry one cost several times
    the mean (at 96 kHz about 2.7 times) and the others less. No latency of its own, no threads.

    Its spectra, like the uniform convolver's, are packed: B real parts, then Nyquist's real part and the
    other imaginary parts.
*/
class TailPartition final
{
public:
    /** An empty tail whose transforms and spectrum loops are the given variant. */
    explicit TailPartition (const simdkernels::KernelSet& kernelSet);
    TailPartition (const TailPartition&) = delete;
    TailPartition& operator= (const TailPartition&) = delete;
    ~TailPartition();

    /**
        Loads the response samples from 2 * blockSize up to irLen (more than that) in segments of blockSize,
        a power of two and a multiple of tickLength, and starts from silence. Allocates.
    */
    void init (size_t blockSize, size_t tickLength, const float* ir, size_t irLen);

    /** Returns to the empty state and frees all storage. */
    void reset();

    /** Keeps the next n input samples, n at most samplesToTick(); addOutput must follow. */
    void keepInput (const float* input, size_t n);

    /**
        Adds this stretch's contribution to the output samples of the input keepInput kept, and when that
        completes a tick, runs the tick's slice of work. No allocation, no lock.
    */
    void addOutput (float* output, size_t n);

    /** The partition length B; 0 when empty. */
    size_t getBlockSize() const { return blockSize; }

    /** How many samples keepInput and addOutput may take before the next tick; only when not empty. */
    size_t samplesToTick() const { return tickLength - position % tickLength; }

private:
    float* irSpectrum (size_t index) { return irSpectra.getData() + index * 2 * blockSize; }
    float* inputSpectrum (size_t index) { return inputSpectra.getData() + index * 2 * blockSize; }
    void runTick();
    void runStep (size_t step);
    size_t stepCost (size_t step) const;
    void startBlock();
    void finishBlock();
    void accumulateBins (size_t first, size_t count);

    size_t blockSize = 0;
    size_t tickLength = 0;
    size_t segmentCount = 0;
    size_t current = 0;
    Buffer<float> irSpectra;
    Buffer<float> inputSpectra;
    Buffer<float> inputBlock; // the block being filled
    Buffer<float> transformData; // the completed block, zero-padded to 2 B; then the inverse result
    ComplexSpectrum sum; // packed, B bins
    Buffer<float> outputBlock; // this block's output
    Buffer<float> overlap; // the second half of the last inverse result
    PackedRealFFT fft;
    size_t position = 0;
    size_t ticksDone = 0;
    size_t stepsDone = 0;
    size_t stepCount = 0;
    size_t productSteps = 0;
    size_t costDone = 0;
    size_t totalCost = 0;
    bool working = false;
    const simdkernels::KernelSet* kernels;
};
