#include "ResponseSpectra.h"

#include "TailPartition.h"
#include "UniformConvolver.h"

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

size_t segmentsOf (size_t length, size_t partition)
{
    return (length + partition - 1) / partition;
}

// The samples the head convolves: all of them, or with a tail the tail's first two partitions' worth.
size_t headLength (size_t keptLength, size_t partition)
{
    return segmentsOf (keptLength, partition) < segmentsForTail ? keptLength : 2 * tailGrowth * partition;
}
} // namespace

std::shared_ptr<const ResponseSpectra> ResponseSpectra::make (size_t blockSize, const float* ir, size_t irLen, const simdkernels::KernelSet& kernelSet)
{
    return std::shared_ptr<const ResponseSpectra> (new ResponseSpectra (UniformConvolver::partitionLength (blockSize), ir, irLen, trimmedLength (ir, irLen), kernelSet));
}

ResponseSpectra::ResponseSpectra (size_t partition, const float* ir, size_t irLen, size_t keptLength, const simdkernels::KernelSet& kernelSet)
    : length (irLen)
    , segmentCount (segmentsOf (keptLength, partition))
    , head (partition, partition, ir, headLength (keptLength, partition), kernelSet)
    , tail (tailGrowth * partition, TailPartition::rangeBins (tailGrowth * partition), ir + headLength (keptLength, partition), keptLength - headLength (keptLength, partition), kernelSet)
{
}

ResponseSpectra::~ResponseSpectra() = default;
