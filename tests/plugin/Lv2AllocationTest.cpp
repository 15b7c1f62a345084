// The built ZP44.lv2 runs without touching the heap, locking, waiting or calling the system,
// whatever the rate, the features offered, the run length (also beyond the announced maximum)
// and the events; the counter replaces those functions for the whole program, the loaded library
// included. The host's own work (its sequences, its port values) is done before counting.

#include "AllocationCounter.h"
#include "Lv2Instance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
const std::string pluginUri = ZP44_LV2_URI;

TEST (Lv2Allocation, RunsAndPortConnectionsAllocateNothing)
{
    const double rates[] = { 44100.0, 48000.0, 96000.0, 22050.0, 192000.0, 88200.0, 11025.0 };
    // The options announce 512 samples; a run of 4096 goes through in pieces.
    const uint32_t runLengths[] = { 1, 13, 512, 4096, 700 };
    lv2host::World world (ZP44_LV2_BUNDLE, pluginUri);
    lv2host::UridTable urids;
    std::vector<float> left (4096, 0.25f), right (4096, -0.25f), outLeft (4096), outRight (4096);
    const lv2host::Features offers[] = { {}, { true, true, true, 512 } };

    for (int cycle = 0; cycle < 40; ++cycle)
    {
        SCOPED_TRACE (cycle);
        const auto& features = offers[cycle % 2];
        lv2host::Instance instance (world, rates[cycle % 7], features, urids);
        ASSERT_TRUE (instance.isValid());

        if (features.uridMap)
            instance.connectAtomPorts();

        const AllocationCounter activation;
        instance.activate();
        // Activation sets the library's buffers up: the counter sees inside the loaded library.
        ASSERT_GT (activation.getCount(), 0u);
        // A mono host connects the first input and output only.
        const auto mono = cycle % 3 == 0;
        const std::vector<float*> inputs { left.data(), mono ? nullptr : right.data() };
        const std::vector<float*> outputs { outLeft.data(), mono ? nullptr : outRight.data() };
        size_t allocations = 0, locks = 0, sleeps = 0, systemCalls = 0;

        for (int run = 0; run < 8; ++run)
        {
            const auto n = runLengths[(size_t) (cycle + run) % 5];
            instance.control ("amount") = -10.0f - (float) run;
            instance.control ("enabled") = run % 4 == 3 ? 0.0f : 1.0f;

            if (features.uridMap && n > 1)
            {
                instance.sendPatchSet (n / 2, pluginUri + ":MIX", 0.3f);
                instance.sendPatchGet (n - 1);
            }

            AllocationCounter counter;
            instance.run (inputs, outputs, n);
            allocations += counter.getCount();
            locks += counter.getLocks();
            sleeps += counter.getSleeps();
            systemCalls += counter.getSystemCalls();
        }

        const auto context = std::to_string (rates[cycle % 7]) + " Hz, " + (features.uridMap ? "every feature" : "no feature") + (mono ? ", mono" : "");
        EXPECT_EQ (allocations, 0u) << context;
        EXPECT_EQ (locks, 0u) << context;
        EXPECT_EQ (sleeps, 0u) << context;
        EXPECT_EQ (systemCalls, 0u) << context;
    }
}
} // namespace
