#pragma once

#include "SleepGateTestAccess.h"
#include "WetDryChain.h"

/** The tests' window into the chain: one kept awake, the reference for one that sleeps, and the
    parts that have no public accessor. */
class WetDryChainTestAccess final
{
public:
    /** Called before a block, keeps the chain awake through it, as if sound had just ended. */
    static void keepAwake (WetDryChain& chain) { SleepGateTestAccess::keepAwake (chain.sleepGate); }

    /** Whether the last block found the chain asleep. */
    static bool isAsleep (const WetDryChain& chain) { return chain.sleepGate.isAsleep(); }

    static const FFTConvolver& convolver (const WetDryChain& chain, int channel) { return channel == 0 ? chain.convolverL : chain.convolverR; }
    static const LowPassPair& lowPassFilters (const WetDryChain& chain) { return chain.lowPassFilters; }
    static const LowPassGlide& lowPassGlide (const WetDryChain& chain) { return chain.lowPassGlide; }
};
