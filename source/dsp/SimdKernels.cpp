#include "SimdKernels.h"

namespace simdkernels
{
namespace
{
    enum class InstructionSet
    {
        sse2,
        avx2,
        avx512
    };

    InstructionSet widestSupported()
    {
#if defined(__GNUC__)
        __builtin_cpu_init();
        if (__builtin_cpu_supports ("avx512f"))
            return InstructionSet::avx512;
        if (__builtin_cpu_supports ("avx2"))
            return InstructionSet::avx2;
#endif
        return InstructionSet::sse2;
    }

    // Chosen once, before main; the variants differ only in speed, never in their results.
    const InstructionSet available = widestSupported();
} // namespace

const KernelSet& activeKernels()
{
    switch (available)
    {
        case InstructionSet::avx512:
            return avx512Kernels();
        case InstructionSet::avx2:
            return avx2Kernels();
        case InstructionSet::sse2:
            break;
    }
    return sse2Kernels();
}
} // namespace simdkernels
