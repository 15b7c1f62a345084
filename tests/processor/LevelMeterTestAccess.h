#pragma once

#include "LevelMeter.h"

#include <utility>

/** The tests' window into the meter's coefficients, envelope and ring. */
class LevelMeterTestAccess final
{
public:
    static float attack (const LevelMeter& meter) { return meter.attack; }
    static float release (const LevelMeter& meter) { return meter.release; }
    static float envelope (const LevelMeter& meter) { return meter.envelope; }
    static void setEnvelope (LevelMeter& meter, float envelope) { meter.setEnvelope (envelope); }
    static int historyLength (const LevelMeter& meter) { return meter.historyLength.load(); }
    static int writeIndex (const LevelMeter& meter) { return meter.writeIndex; }

    /** Claims a run of at most maxSamples as the follower's loop does; returns its length and
        whether it has a place in the history. */
    static std::pair<int, bool> claimRun (LevelMeter& meter, int maxSamples)
    {
        const auto run = meter.claimRun (maxSamples);
        return { run.length, run.history != nullptr };
    }
};
