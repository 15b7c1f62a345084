// Processors without a vector form of their own run the portable one.

#include "SimdKernels.h"

namespace simdkernels
{
const std::vector<KernelVariant>& availableKernels()
{
    static const std::vector<KernelVariant> variants { { "portable", &portableKernels() } };
    return variants;
}
} // namespace simdkernels
