#include "UniformConvolver.h"

#include <algorithm>
#include <utility>

size_t UniformConvolver::partitionLength (size_t requested)
{
    size_t length = 1;
    while (length < requested && length <= SIZE_MAX / 2)
        length *= 2;
    return length;
}

UniformConvolver::UniformConvolver (const simdkernels::KernelSet& kernelSet)
    : fft (kernelSet)
    , kernels (&kernelSet)
{
}

UniformConvolver::~UniformConvolver()
{
    reset();
}

void UniformConvolver::init (size_t newBlockSize, const float* ir, size_t irLen)
{
    const size_t partition = partitionLength (newBlockSize);
    init (std::make_shared<const SegmentSpectra> (partition, partition, ir, irLen, *kernels));
}

void UniformConvolver::init (std::shared_ptr<const SegmentSpectra> newSpectra)
{
    reset();
    if (newSpectra->getSegmentCount() == 0)
        return;

    spectra = std::move (newSpectra);
    blockSize = spectra->getBlockSize();
    segmentSize = 2 * blockSize;
    segmentCount = spectra->getSegmentCount();

    fft.init (blockSize);
    fftBuffer.resize (segmentSize);
    inputSpectra.resize (segmentCount * segmentSize);
    tailSpectrum.resize (blockSize);
    outputSpectrum.resize (blockSize);
    overlap.resize (blockSize);
    inputBuffer.resize (segmentSize); // the second half stays zero: the block is transformed zero-padded in place
    inputFill = 0;
    current = 0;
}

void UniformConvolver::reset()
{
    blockSize = 0;
    segmentSize = 0;
    segmentCount = 0;
    spectra.reset();
    inputSpectra.clear();
    fftBuffer.clear();
    fft.init (0);
    tailSpectrum.clear();
    outputSpectrum.clear();
    overlap.clear();
    current = 0;
    inputBuffer.clear();
    inputFill = 0;
}

void UniformConvolver::process (const float* input, float* output, size_t len)
{
    if (segmentCount == 0)
    {
        std::fill (output, output + len, 0.0f);
        return;
    }

    for (size_t processed = 0; processed < len;)
    {
        const size_t n = std::min (blockSize - inputFill, len - processed);
        processChunk (input + processed, output + processed, n);
        processed += n;
    }
}

// Every chunk is transformed from the zero-filled partial block, so each output sample is final when it
// leaves; only the current block's product is redone per chunk, the older blocks' sum once per block.
void UniformConvolver::processChunk (const float* input, float* output, size_t n)
{
    const bool wasEmpty = inputFill == 0;
    const size_t pos = inputFill;
    float* buffer = fftBuffer.getData();

    // Copied before the output is written, which makes in-place calls safe.
    std::copy (input, input + n, inputBuffer.getData() + pos);
    fft.forward (inputBuffer.getData(), inputSpectrum (current));

    if (wasEmpty)
        computeTail();

    // A chunk that fills its block alone is the last to need the older blocks' sum, so the current block's
    // product goes onto it in place.
    ComplexSpectrum& sum = wasEmpty && n == blockSize ? tailSpectrum : outputSpectrum;
    sum.copyFrom (tailSpectrum);
    accumulateProducts (sum, inputSpectrum (current), irSpectrum (0), 1);
    fft.inverse (sum.real(), sum.imag(), buffer);
    kernels->addBuffers (output, buffer + pos, overlap.getData() + pos, n);

    inputFill += n;
    if (inputFill == blockSize)
        completeBlock();
}

// Segment i meets the block i blocks old, at ring position (current + i) mod M. Segments 1 ... M - 1 are
// added in that order; in the slab they form two contiguous runs, before and after the ring wraps.
void UniformConvolver::computeTail()
{
    tailSpectrum.setZero();
    const size_t beforeWrap = segmentCount - 1 - current;
    accumulateProducts (tailSpectrum, irSpectrum (1), inputSpectrum (current + 1), beforeWrap);
    accumulateProducts (tailSpectrum, irSpectrum (1 + beforeWrap), inputSpectrum (0), current);
}

void UniformConvolver::completeBlock()
{
    std::fill (inputBuffer.getData(), inputBuffer.getData() + blockSize, 0.0f);
    inputFill = 0;
    const float* secondHalf = fftBuffer.getData() + blockSize;
    std::copy (secondHalf, secondHalf + blockSize, overlap.getData());
    current = (current > 0) ? current - 1 : segmentCount - 1;
}

void UniformConvolver::accumulateProducts (ComplexSpectrum& target, const float* a, const float* b, size_t count)
{
    kernels->accumulatePackedProducts ({ target.real(), target.imag(), a, a + blockSize, b, b + blockSize, blockSize, count, segmentSize, segmentSize });
}
