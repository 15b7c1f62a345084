// Compiled with AVX2 enabled; listed by availableKernels() only on processors that have it.

#include "Avx2Traits.h"
#include "X86Kernels.h"

namespace simdkernels
{
const KernelSet& avx2Kernels()
{
    static constexpr KernelSet kernels = makeKernelSet<Avx2Float, Avx2Double, Avx2Float>();
    return kernels;
}
} // namespace simdkernels
