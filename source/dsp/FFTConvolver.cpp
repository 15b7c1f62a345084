#include "FFTConvolver.h"

#include <algorithm>
#include <cmath>

namespace
{
// The tail's partitions are 8 B long and start at 16 B, which leaves the head 16 segments. Measured with
// B = 64 on responses of 5 000 to 20 000 samples: one tail beats two or three (256 and 1024, up to 4096),
// because every further length adds a transform pair per block that costs more than its products save.
constexpr size_t tailGrowth = 8;

// Below 64 segments of B the response runs uniformly: measured with B = 64, a tail first saves at about
// 60 segments (3 500 samples cost as much either way, 4 735 samples 0.92 to 0.95 of the uniform
// convolver, 5 153 samples 0.88 to 0.90), because its transform pair of 16 B points per 8 B samples
// weighs as much as the products of the head segments it replaces. Every response of 64 segments or more
// (the embedded ones from 44 100 Hz on) gets a tail.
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
