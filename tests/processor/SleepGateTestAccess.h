#pragma once

#include "SleepGate.h"

/** The tests' window into the sleep gate. */
class SleepGateTestAccess final
{
public:
    /** Forgets the quiet counted so far, as if sound had just ended. */
    static void keepAwake (SleepGate& gate) { gate.quietSamples = 0; }
};
