#include "X86Kernels.h"

namespace simdkernels
{
namespace
{
    std::vector<KernelVariant> supportedVariants()
    {
        std::vector<KernelVariant> variants { { "portable", &portableKernels() }, { "sse2", &sse2Kernels() } };
        __builtin_cpu_init();
        if (__builtin_cpu_supports ("avx2"))
            variants.push_back ({ "avx2", &avx2Kernels() });
        if (__builtin_cpu_supports ("avx512f"))
            variants.push_back ({ "avx512", &avx512Kernels() });
        return variants;
    }
} // namespace

const std::vector<KernelVariant>& availableKernels()
{
    static const std::vector<KernelVariant> variants = supportedVariants();
    return variants;
}
} // namespace simdkernels
