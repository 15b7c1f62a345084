#include "ResponseSpectra.h"

#include "TailPartition.h"
#include "UniformConvolver.h"

#include <cmath>

namespace
{
// The tail's partitions are 8 B long and start at 16 B, which leaves the head 16 segments. Measured with
// B = 64 on the 192 kHz response, two or three tails (512 and 4096; 256, 1024 and 4096) cost 0.94 to 1.16
// of this one: every further length adds a transform pair per block that costs about as much as its
// products save, or more. One tail of 16 B would now cost 0.87 to 0.94 of it there (as much at 96 kHz),
// but the growth stays 8: it fixes the output bits, and the 8 B - 1 samples by which a block whose sums
// overflowed may outlast the response.
constexpr size_t tailGrowth = 8;

// Below 64 segments of B the response runs uniformly. Measured with B = 64, a tail pays from about 53
// segments on (with one, 3 000 samples cost 1.11 to 1.17 of the uniform convolver, 3 500 samples 0.93 to
// 1.00, 4 735 samples 0.81 to 0.85): below that its transform pair of 16 B points per 8 B samples weighs
// more than the products of the head segments it replaces. The threshold stays 64 all the same, as it
// fixes the output: a lower one would give the 32 000 Hz response (54 segments) a tail, changing its bits
// and its tested bounds to save 1 to 3 percent. Every response of 64 segments or more (the embedded ones
// from 44 100 Hz on) gets a tail.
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
