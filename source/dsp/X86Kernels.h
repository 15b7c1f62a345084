#pragma once

// The x86-64 vector forms, each compiled for its instruction set in a source of its own.

#include "SimdKernels.h"

namespace simdkernels
{
/** The SSE2 form, which every x86-64 processor runs. */
const KernelSet& sse2Kernels();

/** The AVX2 form; only to be called on processors that support AVX2. */
const KernelSet& avx2Kernels();

/** The AVX-512 form; only to be called on processors that support AVX-512F. */
const KernelSet& avx512Kernels();
} // namespace simdkernels
