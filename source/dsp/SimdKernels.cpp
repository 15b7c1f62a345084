#include "PortableTraits.h"

namespace simdkernels
{
const KernelSet& portableKernels()
{
    static constexpr KernelSet kernels = makeKernelSet<PortableFloat, PortableDouble, PortableFloat>();
    return kernels;
}

const KernelSet& activeKernels()
{
    // Chosen at the first call, which constructing any transform or convolver makes; the forms differ
    // only in speed, never in their results.
    static const KernelSet& widest = *availableKernels().back().kernels;
    return widest;
}
} // namespace simdkernels
