// The built ZP44.clap processes without touching the heap, taking a lock, sleeping or making a
// system call, whatever the rate, the layout, the block size and the events; the counter replaces
// malloc and those calls for the whole program, the loaded module included.

#include "AllocationCounter.h"
#include "ClapInstance.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace claphost;

TEST (ClapAllocation, CreateActivateProcessDestroyCyclesAllocateNothingWhileProcessing)
{
    const double rates[] = { 44100.0, 48000.0, 96000.0, 22050.0, 192000.0, 88200.0, 11025.0 };
    const uint32_t blockSizes[] = { 1, 13, 512, 4096, 700 };
    ClapModule module (ZP44_CLAP_MODULE);
    std::vector<float> left (4096, 0.25f), right (4096, -0.25f);
    float* channels[] = { left.data(), right.data() };

    for (int cycle = 0; cycle < 100; ++cycle)
    {
        SCOPED_TRACE (cycle);
        ClapInstance instance (module.entry);
        const auto layout = (uint32_t) cycle % 3;
        const uint32_t outs = layout == 1 ? 1 : 2, ins = layout == 0 ? 2 : 1;
        instance.extension<plugin_audio_ports_config_t> ("clap.audio-ports-config")->select (instance.plugin, layout);
        const AllocationCounter activation;
        ASSERT_TRUE (instance.activate (rates[cycle % 7], 4096));
        // Activation sets the module's buffers up: the counter sees inside the loaded module.
        ASSERT_GT (activation.getCount(), 0u);

        // Built before counting: they are the host's, not the plug-in's.
        const std::vector<event_param_value_t> events { ClapInstance::valueEvent (0, (uint32_t) cycle % 3, 0.3),
                                                        ClapInstance::valueEvent (0, 3, cycle % 2 == 0 ? 1.0 : 0.0) };
        const std::vector<event_param_value_t> none;
        size_t allocations = 0, locks = 0, sleeps = 0, systemCalls = 0;

        for (int block = 0; block < 6; ++block)
        {
            const auto n = blockSizes[(size_t) (cycle + block) % 5];
            const auto& blockEvents = block == 2 && n > 1 ? events : none;
            AllocationCounter counter;
            instance.process (channels, ins, channels, outs, n, blockEvents);
            allocations += counter.getCount();
            locks += counter.getLocks();
            sleeps += counter.getSleeps();
            systemCalls += counter.getSystemCalls();
        }

        EXPECT_EQ (allocations, 0u) << rates[cycle % 7] << " Hz, layout " << layout;
        EXPECT_EQ (locks, 0u) << rates[cycle % 7] << " Hz, layout " << layout;
        EXPECT_EQ (sleeps, 0u) << rates[cycle % 7] << " Hz, layout " << layout;
        EXPECT_EQ (systemCalls, 0u) << rates[cycle % 7] << " Hz, layout " << layout;
    }
}
} // namespace
