#pragma once

#include "Buffer.h"
#include "ComplexSpectrum.h"
#include "PackedRealFFT.h"
#include "SegmentSpectra.h"
#include "SimdKernels.h"

#include <cstddef>
#include <memory>

/**
    Zero-latency convolution of one sample stream with one impulse response, by uniformly partitioned
    overlap-add in the frequency domain: every output sample comes out of the call that delivers its input
    sample, whatever the call lengths.

    The response is cut into M segments of B samples, whose spectra it reads from a SegmentSpectra of one
    range that convolvers may share; the spectra of its last M input blocks live in a ring of the same
    layout, B real parts then B imaginary parts each: the imaginary parts of DC and Nyquist are exactly zero
    for real signals, so the Nyquist real part takes the place of im[0] and a spectrum fills whole vectors.
    The input ring is walked downwards one block at a time.
*/
class UniformConvolver final
{
public:
    /**
        An empty convolver: process writes silence until init loads a response. Its transforms and spectrum
        loops are the given variant, by default the widest this processor runs. Allocates.
    */
    explicit UniformConvolver (const simdkernels::KernelSet& kernelSet = simdkernels::activeKernels());
    UniformConvolver (const UniformConvolver&) = delete;
    UniformConvolver& operator= (const UniformConvolver&) = delete;
    ~UniformConvolver();

    /**
        Loads irLen samples of ir (copied, no reference kept), all of them, with the partition blockSize
        rounded up to a power of two (0 and 1 give 1); no samples leave it empty. Resets first, so the
        stream starts from silence. Allocates; must not overlap process.
    */
    void init (size_t blockSize, const float* ir, size_t irLen);

    /**
        Runs the segments of spectra (not null; one range of all its bins), kept until the next init or reset
        or its destruction. Resets first. Allocates its own state; must not overlap process.
    */
    void init (std::shared_ptr<const SegmentSpectra> spectra);

    /**
        Convolves the next len samples (any len, 0 included). input and output are the same array or do not
        overlap at all. Writes zeros when empty. No allocation, no lock, no system call: audio-thread safe.
    */
    void process (const float* input, float* output, size_t len);

    /** Returns to the empty state, frees all its storage and lets go of the spectra. Must not overlap process. */
    void reset();

    /** The partition length B in use; 0 when empty. */
    size_t getBlockSize() const { return blockSize; }

    /** The requested partition rounded up to a power of two; 0 and 1 give 1. */
    static size_t partitionLength (size_t requested);

private:
    const float* irSpectrum (size_t index) const { return spectra->at (index, 0); }
    float* inputSpectrum (size_t index) { return inputSpectra.getData() + index * segmentSize; }
    void accumulateProducts (ComplexSpectrum& target, const float* a, const float* b, size_t count);
    void processChunk (const float* input, float* output, size_t n);
    void computeTail();
    void completeBlock();

    size_t blockSize = 0;
    size_t segmentSize = 0;
    size_t segmentCount = 0;
    std::shared_ptr<const SegmentSpectra> spectra;
    Buffer<float> inputSpectra; // the ring of input-block spectra
    Buffer<float> fftBuffer;
    PackedRealFFT fft;
    ComplexSpectrum tailSpectrum; // packed, blockSize bins
    ComplexSpectrum outputSpectrum; // packed, blockSize bins
    Buffer<float> overlap;
    size_t current = 0;
    Buffer<float> inputBuffer;
    size_t inputFill = 0;
    const simdkernels::KernelSet* kernels;
};
