// The portable form: the traits of single elements, which every vector form's remainders use too.

#include "SimdAlgorithms.h"

namespace simdkernels
{
const KernelSet& portableKernels()
{
    static constexpr KernelSet kernels = makeKernelSet<ScalarFloat, ScalarDouble, ScalarFloat>();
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
