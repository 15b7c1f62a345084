#pragma once

// The chain's vector operations in the form of the architecture built for, or in portable C++ on
// architectures without a form of their own. Every form performs the same IEEE operations, so the
// chain's output has the same bits on all of them.

#if defined(__x86_64__)
    #include "Sse2ChainVectors.h"
using ChainVectors = Sse2ChainVectors;
#elif defined(__aarch64__)
    #include "NeonChainVectors.h"
using ChainVectors = NeonChainVectors;
#else
    #include "PortableChainVectors.h"
using ChainVectors = PortableChainVectors;
#endif
