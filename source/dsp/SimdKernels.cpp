#include "SimdKernels.h"

namespace simdkernels
{
namespace
{
    bool processorHasAvx2()
    {
#if defined(__GNUC__)
        __builtin_cpu_init();
        return __builtin_cpu_supports ("avx2");
#else
        return false;
#endif
    }

    // Chosen once, before main; the variants differ only in speed, never in their results.
    const bool useAvx2 = processorHasAvx2();
} // namespace

const KernelSet& activeKernels()
{
    return useAvx2 ? avx2Kernels() : sse2Kernels();
}
} // namespace simdkernels
