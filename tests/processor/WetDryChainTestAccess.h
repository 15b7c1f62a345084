#pragma once

#include "WetDryChain.h"

/** The tests' window into the chain: one that never sleeps, the reference for one that does, and
    the parts that have no public accessor. */
class WetDryChainTestAccess final
{
public:
    static void neverSleep (WetDryChain& chain) { chain.sleepsOnSilence = false; }

    /** Whether the last block found the chain asleep. */
    static bool isAsleep (const WetDryChain& chain) { return chain.skippedSamples > 0; }

    static const FFTConvolver& convolver (const WetDryChain& chain, int channel) { return channel == 0 ? chain.convolverL : chain.convolverR; }
    static const LowPassPair& lowPassFilters (const WetDryChain& chain) { return chain.lowPassFilters; }
    static const LowPassGlide& lowPassGlide (const WetDryChain& chain) { return chain.lowPassGlide; }
};
