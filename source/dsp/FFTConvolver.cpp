#include "FFTConvolver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
constexpr size_t slabAlignment = 64;

size_t trimmedLength (const float* ir, size_t irLen)
{
    // A NaN compares false and so stops the trimming, like any sample of 1e-6 or more.
    while (irLen > 0 && std::fabs (ir[irLen - 1]) < 1e-6f)
        --irLen;
    return irLen;
}

size_t partitionLength (size_t requested)
{
    size_t length = 1;
    while (length < requested && length <= SIZE_MAX / 2)
        length *= 2;
    return length;
}

size_t offsetToAlignment (const float* data)
{
    const auto address = reinterpret_cast<std::uintptr_t> (data);
    return ((slabAlignment - address % slabAlignment) % slabAlignment) / sizeof (float);
}
} // namespace

FFTConvolver::FFTConvolver() = default;

FFTConvolver::~FFTConvolver()
{
    reset();
}

bool FFTConvolver::init (size_t newBlockSize, const float* ir, size_t irLen)
{
    reset();

    irLen = trimmedLength (ir, irLen);
    if (irLen == 0)
        return true;

    blockSize = partitionLength (newBlockSize);
    segmentSize = 2 * blockSize;
    segmentCount = (irLen + blockSize - 1) / blockSize;
    complexSize = audiofft::AudioFFT::complexSize (segmentSize);
    // Padded to whole vectors so that the inner loops need no scalar remainder; the padding stays zero, and
    // its zero products keep it zero.
    const size_t vectorFloats = kernels->floatsPerVector;
    spectrumStride = (complexSize + vectorFloats - 1) / vectorFloats * vectorFloats;

    fft.init (segmentSize);
    fftBuffer.resize (segmentSize);

    spectrumSlab.resize (2 * segmentCount * 2 * spectrumStride + slabAlignment / sizeof (float));
    irSpectra = spectrumSlab.getData() + offsetToAlignment (spectrumSlab.getData());
    inputSpectra = irSpectra + segmentCount * 2 * spectrumStride;
    loadSegments (ir, irLen);

    tailSpectrum.resize (spectrumStride);
    outputSpectrum.resize (spectrumStride);
    overlap.resize (blockSize);
    inputBuffer.resize (blockSize);
    inputFill = 0;
    current = 0;
    return true;
}

void FFTConvolver::loadSegments (const float* ir, size_t irLen)
{
    float* buffer = fftBuffer.getData();
    for (size_t i = 0; i < segmentCount; ++i)
    {
        const size_t start = i * blockSize;
        const size_t n = std::min (irLen - start, blockSize);
        std::copy (ir + start, ir + start + n, buffer);
        std::fill (buffer + n, buffer + segmentSize, 0.0f);
        float* spectrum = irSpectrum (i);
        fft.fft (buffer, spectrum, spectrum + spectrumStride);
    }
}

void FFTConvolver::reset()
{
    blockSize = 0;
    segmentSize = 0;
    segmentCount = 0;
    complexSize = 0;
    spectrumStride = 0;
    spectrumSlab.clear();
    irSpectra = nullptr;
    inputSpectra = nullptr;
    fftBuffer.clear();
    fft.init (0);
    tailSpectrum.clear();
    outputSpectrum.clear();
    overlap.clear();
    current = 0;
    inputBuffer.clear();
    inputFill = 0;
}

void FFTConvolver::process (const float* input, float* output, size_t len)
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
void FFTConvolver::processChunk (const float* input, float* output, size_t n)
{
    const bool wasEmpty = inputFill == 0;
    const size_t pos = inputFill;
    float* buffer = fftBuffer.getData();

    // Copied before the output is written, which makes in-place calls safe.
    std::copy (input, input + n, inputBuffer.getData() + pos);
    std::copy (inputBuffer.getData(), inputBuffer.getData() + blockSize, buffer);
    std::fill (buffer + blockSize, buffer + segmentSize, 0.0f);
    float* spectrum = inputSpectrum (current);
    fft.fft (buffer, spectrum, spectrum + spectrumStride);

    if (wasEmpty)
        computeTail();

    outputSpectrum.copyFrom (tailSpectrum);
    accumulateProducts (outputSpectrum, spectrum, irSpectrum (0), 1);
    fft.ifft (buffer, outputSpectrum.real(), outputSpectrum.imag());
    kernels->addBuffers (output, buffer + pos, overlap.getData() + pos, n);

    inputFill += n;
    if (inputFill == blockSize)
        completeBlock();
}

// Segment i meets the block i blocks old, at ring position (current + i) mod M. Segments 1 ... M - 1 are
// added in that order; in the slab they form two contiguous runs, before and after the ring wraps.
void FFTConvolver::computeTail()
{
    tailSpectrum.setZero();
    const size_t beforeWrap = segmentCount - 1 - current;
    accumulateProducts (tailSpectrum, irSpectrum (1), inputSpectrum (current + 1), beforeWrap);
    accumulateProducts (tailSpectrum, irSpectrum (1 + beforeWrap), inputSpectrum (0), current);
}

void FFTConvolver::completeBlock()
{
    inputBuffer.setZero();
    inputFill = 0;
    const float* secondHalf = fftBuffer.getData() + blockSize;
    std::copy (secondHalf, secondHalf + blockSize, overlap.getData());
    current = (current > 0) ? current - 1 : segmentCount - 1;
}

void FFTConvolver::accumulateProducts (ComplexSpectrum& target, float* a, float* b, size_t count)
{
    const size_t step = 2 * spectrumStride;
    kernels->accumulateProducts ({ target.real(), target.imag(), a, a + spectrumStride, b, b + spectrumStride, spectrumStride, count, step, step });
}

float* FFTConvolver::irSpectrum (size_t index)
{
    return irSpectra + index * 2 * spectrumStride;
}

float* FFTConvolver::inputSpectrum (size_t index)
{
    return inputSpectra + index * 2 * spectrumStride;
}
