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
    // The forms differ only in speed, never in their results.
    static const KernelSet& widest = *availableKernels().back().kernels;
    return widest;
}

namespace
{
    // The first call finds out what the processor runs, which allocates and may wait for another
    // thread's first call: made while the library loads, it never falls to an audio thread.
    [[maybe_unused]] const KernelSet& chosenWhileLoading = activeKernels();
} // namespace
} // namespace simdkernels
