#include "FFTConvolver.h"

#include <algorithm>
#include <cmath>

namespace
{
// The tail's partitions are 8 B long and start at 16 B, which leaves the head 16 segments. Further
// tails of other lengths cost as much as they save or more, and a single longer tail, a little cheaper
// today, would change the output bits and the 8 B - 1 samples by which a block whose sums overflowed
// may outlast the response (docs/DSP.md, "The convolution engine", has the measurements).
constexpr size_t tailGrowth = 8;

// Below 64 segments of B the response runs uniformly. A tail pays from about 53 segments on, but the
// threshold stays 64 as it fixes the output: a lower one would give the 32 000 Hz response (54 segments)
// a tail, changing its bits and its tested bounds for a few percent (docs/DSP.md). Every response of 64
// segments or more (the embedded ones from 44 100 Hz on) gets a tail.
constexpr size_t segmentsForTail = 64;

// So a response long enough for a tail always reaches past the head's 2 * tailGrowth segments.
static_assert (segmentsForTail > 2 * tailGrowth);

size_t trimmedLength (const float* ir, size_t irLen)
{
    // A NaN compares false and so stops the trimming, like any sample of 1e-6 or more.
    while (irLen > 0 && std::fabs (ir[irLen - 1]) < 1e-6f)
        --irLen;
    return irLen;
}
} // namespace

FFTConvolver::FFTConvolver (const simdkernels::KernelSet& kernelSet)
    : head (kernelSet)
    , tail (kernelSet)
{
}

FFTConvolver::~FFTConvolver() = default;

void FFTConvolver::init (size_t blockSize, const float* ir, size_t irLen)
{
    reset();
    irLen = trimmedLength (ir, irLen);
    if (irLen == 0)
        return;

    const size_t partition = UniformConvolver::partitionLength (blockSize);
    segmentCount = (irLen + partition - 1) / partition;
    const size_t tailBlock = partition * tailGrowth;
    if (segmentCount < segmentsForTail)
    {
        head.init (partition, ir, irLen);
        return;
    }

    head.init (partition, ir, 2 * tailBlock);
    tail.init (tailBlock, partition, ir, irLen);
}

void FFTConvolver::reset()
{
    head.reset();
    tail.reset();
    segmentCount = 0;
}

void FFTConvolver::process (const float* input, float* output, size_t len)
{
    if (tail.getBlockSize() == 0)
    {
        head.process (input, output, len);
        return;
    }

    for (size_t processed = 0; processed < len;)
    {
        const size_t n = std::min (tail.samplesToTick(), len - processed);
        // The tail keeps its input before the head writes the output, so that in-place calls stay safe.
        tail.keepInput (input + processed, n);
        head.process (input + processed, output + processed, n);
        tail.addOutput (output + processed, n);
        processed += n;
    }
}
