#include "Sse2Traits.h"
#include "X86Kernels.h"

namespace simdkernels
{
const KernelSet& sse2Kernels()
{
    static constexpr KernelSet kernels = makeKernelSet<Sse2Float, Sse2Double, Sse2Float>();
    return kernels;
}
} // namespace simdkernels
