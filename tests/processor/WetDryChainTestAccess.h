#pragma once

#include "WetDryChain.h"

/** The tests' window into the chain: one that never sleeps, the reference for one that does. */
class WetDryChainTestAccess final
{
public:
    static void neverSleep (WetDryChain& chain) { chain.sleepsOnSilence = false; }
};
