#include "TailPartition.h"

#include <algorithm>

namespace
{
// A transform of n samples costs about n log2 n complex products of a bin, the unit of the step costs.
size_t transformCost (size_t n)
{
    size_t cost = 0;
    for (size_t length = 1; length < n; length *= 2)
        cost += n;
    return cost;
}
} // namespace

TailPartition::TailPartition (const simdkernels::KernelSet& kernelSet)
    : fft (kernelSet)
    , kernels (&kernelSet)
{
}

TailPartition::~TailPartition() = default;

void TailPartition::init (size_t newBlockSize, size_t newTickLength, const float* ir, size_t irLen)
{
    blockSize = newBlockSize;
    tickLength = newTickLength;
    const size_t offset = 2 * blockSize;
    segmentCount = (irLen - offset + blockSize - 1) / blockSize;

    fft.init (blockSize);
    irSpectra.resize (segmentCount * 2 * blockSize);
    inputSpectra.resize (segmentCount * 2 * blockSize);
    transformData.resize (2 * blockSize);
    for (size_t i = 0; i < segmentCount; ++i)
    {
        const size_t start = offset + i * blockSize;
        const size_t n = std::min (irLen - start, blockSize);
        transformData.setZero();
        std::copy (ir + start, ir + start + n, transformData.getData());
        fft.forward (transformData.getData(), irSpectrum (i));
    }

    transformData.setZero();
    inputBlock.resize (blockSize);
    sum.resize (blockSize);
    outputBlock.resize (blockSize);
    overlap.resize (blockSize);
    productSteps = blockSize >= 128 ? 8 : 1;
    stepCount = 1 + productSteps + 1 + 1;
    totalCost = 0;
    for (size_t step = 0; step < stepCount; ++step)
        totalCost += stepCost (step);
    position = 0;
    current = 0;
    working = false;
}

void TailPartition::reset()
{
    blockSize = tickLength = segmentCount = current = 0;
    irSpectra.clear();
    inputSpectra.clear();
    inputBlock.clear();
    transformData.clear();
    sum.clear();
    outputBlock.clear();
    overlap.clear();
    fft.init (0);
    position = ticksDone = stepsDone = stepCount = productSteps = costDone = totalCost = 0;
    working = false;
}

void TailPartition::keepInput (const float* input, size_t n)
{
    std::copy (input, input + n, inputBlock.getData() + position);
}

void TailPartition::addOutput (float* output, size_t n)
{
    kernels->addBuffers (output, output, outputBlock.getData() + position, n);
    position += n;
    if (position % tickLength != 0)
        return;

    if (working)
        runTick();
    if (position == blockSize)
        startBlock();
}

void TailPartition::startBlock()
{
    position = 0;
    std::copy (inputBlock.getData(), inputBlock.getData() + blockSize, transformData.getData());
    std::fill (transformData.getData() + blockSize, transformData.getData() + 2 * blockSize, 0.0f);
    current = current > 0 ? current - 1 : segmentCount - 1;
    working = true;
    ticksDone = 0;
    stepsDone = 0;
    costDone = 0;
}

// Tick k of the B / tickLength ticks runs the steps whose middle falls within the first k / (B / tickLength)
// of the block's whole cost, so the ticks cost about the same; the last one runs what is left, which
// builds the output the next block reads.
void TailPartition::runTick()
{
    const size_t ticks = blockSize / tickLength;
    ++ticksDone;
    const bool last = ticksDone == ticks;
    const size_t target = totalCost * ticksDone / ticks;
    for (; stepsDone < stepCount; ++stepsDone)
    {
        const size_t cost = stepCost (stepsDone);
        if (! last && costDone + cost / 2 > target)
            break;
        runStep (stepsDone);
        costDone += cost;
    }
    working = ! last;
}

// A product step handles all segments on a share of the bins; the overlap-add adds blockSize samples.
size_t TailPartition::stepCost (size_t step) const
{
    if (step == 0 || step == productSteps + 1)
        return transformCost (2 * blockSize);
    if (step <= productSteps)
        return segmentCount * blockSize / productSteps;
    return blockSize / 4;
}

// In order: the forward transform of the completed block, the products on a share of the bins per step,
// the inverse transform, the overlap-add. The transforms run whole: cut into pieces, their joining passes
// cost more than the evenness they buy.
void TailPartition::runStep (size_t step)
{
    if (step == 0)
    {
        fft.forward (transformData.getData(), inputSpectrum (current));
    }
    else if (step <= productSteps)
    {
        if (step == 1)
            sum.setZero();
        accumulateBins ((step - 1) * blockSize / productSteps, blockSize / productSteps);
    }
    else if (step == productSteps + 1)
    {
        fft.inverse (sum.real(), sum.imag(), transformData.getData());
    }
    else
        finishBlock();
}

// Segment i meets the block i blocks older than the one just completed, at ring position
// (current + i) mod segmentCount: two contiguous runs, before and after the ring wraps. All segments go
// through one bin range at a time, so the sums stay in registers. Bin 0 holds DC and Nyquist.
void TailPartition::accumulateBins (size_t first, size_t count)
{
    const size_t beforeWrap = segmentCount - current;
    const auto run = first == 0 ? kernels->accumulatePackedProducts : kernels->accumulateProducts;
    const size_t stride = 2 * blockSize;
    const float* h = irSpectrum (0) + first;
    const float* x = inputSpectrum (current) + first;
    float* re = sum.real() + first;
    float* im = sum.imag() + first;
    run ({ re, im, h, h + blockSize, x, x + blockSize, count, beforeWrap, stride, stride });
    if (beforeWrap < segmentCount)
    {
        h = irSpectrum (beforeWrap) + first;
        x = inputSpectrum (0) + first;
        run ({ re, im, h, h + blockSize, x, x + blockSize, count, segmentCount - beforeWrap, stride, stride });
    }
}

void TailPartition::finishBlock()
{
    const float* result = transformData.getData();
    kernels->addBuffers (outputBlock.getData(), result, overlap.getData(), blockSize);
    std::copy (result + blockSize, result + 2 * blockSize, overlap.getData());
}
