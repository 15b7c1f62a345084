// NEON is part of every AArch64 processor, so its form needs no check.

#include "NeonTraits.h"

namespace simdkernels
{
namespace
{
    const KernelSet& neonKernels()
    {
        static constexpr KernelSet kernels = makeKernelSet<NeonFloat, NeonDouble, NeonFloat>();
        return kernels;
    }
} // namespace

const std::vector<KernelVariant>& availableKernels()
{
    static const std::vector<KernelVariant> variants { { "portable", &portableKernels() }, { "neon", &neonKernels() } };
    return variants;
}
} // namespace simdkernels
