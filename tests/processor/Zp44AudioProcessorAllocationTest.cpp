#include "AllocationCounter.h"
#include "ProcessorTestSupport.h"
#include "WetDryChainTestAccess.h"
#include "Zp44AudioProcessorTestAccess.h"

#include <gtest/gtest.h>

using namespace processortest;

namespace
{
struct Layout
{
    int ins, outs;
};

class Zp44AudioProcessorAllocation : public testing::TestWithParam<Layout>
{
};

// Besides allocating nothing, a block takes no lock, does not sleep and makes no system call. Counted
// around the blocks alone: a parameter the test sets as a host does notifies JUCE's listeners
// under JUCE's lock, on the host's side.
struct AudioThreadCalls
{
    size_t locks = 0, sleeps = 0, systemCalls = 0;

    template <typename Block>
    void countDuring (Block block)
    {
        const AllocationCounter counter;
        block();
        locks += counter.getLocks();
        sleeps += counter.getSleeps();
        systemCalls += counter.getSystemCalls();
    }

    void expectNone (const std::string& what) const
    {
        EXPECT_EQ (locks, 0u) << what;
        EXPECT_EQ (sleeps, 0u) << what;
        EXPECT_EQ (systemCalls, 0u) << what;
    }
};

size_t allocationsWhileProcessing (Zp44AudioProcessor& processor, juce::AudioBuffer<float>& buffer, int blocks)
{
    juce::MidiBuffer midi;
    const auto input = makeNoise (buffer.getNumSamples(), 0.5f, 5);
    AudioThreadCalls calls;
    AllocationCounter counter;

    for (int block = 0; block < blocks; ++block)
    {
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            buffer.copyFrom (c, 0, input.data(), buffer.getNumSamples());

        if (block == 3)
            processor.lowPassParam->setValueNotifyingHost (0.4f);

        processor.setMeterSourceIsOutput (block % 2);
        calls.countDuring ([&]
                           { processor.processBlock (buffer, midi); });
    }

    const auto allocations = counter.getCount();
    calls.expectNone ("blocks of " + std::to_string (buffer.getNumSamples()));
    return allocations;
}
} // namespace

TEST_P (Zp44AudioProcessorAllocation, BlocksOfAnySizeAllocateNothing)
{
    const auto [ins, outs] = GetParam();
    Zp44AudioProcessor processor;
    prepare (processor, ins, outs, 44100.0, 512);
    Zp44AudioProcessorTestAccess::loadImpulseResponse (processor, makeTestResponse (4735));

    // Wide enough for in-place processing: one input and two outputs need two channels.
    juce::AudioBuffer<float> steady (juce::jmax (ins, outs), 512);
    juce::AudioBuffer<float> smaller (juce::jmax (ins, outs), 100);
    juce::AudioBuffer<float> empty (juce::jmax (ins, outs), 0);
    juce::AudioBuffer<float> larger (juce::jmax (ins, outs), 8192);

    // One processor takes all the sizes in turn, so state left by one size meets the next, and the
    // last line returns to 512 after blocks of sixteen times that.
    EXPECT_EQ (allocationsWhileProcessing (processor, steady, 20), 0u) << "steady blocks from the first one on";
    EXPECT_EQ (allocationsWhileProcessing (processor, smaller, 20), 0u) << "smaller blocks";
    EXPECT_EQ (allocationsWhileProcessing (processor, empty, 2), 0u) << "empty blocks";
    EXPECT_EQ (allocationsWhileProcessing (processor, larger, 4), 0u) << "blocks larger than announced";
    EXPECT_EQ (allocationsWhileProcessing (processor, steady, 20), 0u) << "back to the announced size";
}

// At 192000 Hz the convolvers split the response into a head and a tail of longer partitions, whose work
// runs in slices from the first block on.
TEST (Zp44AudioProcessorAllocation, HighRateResponsesAllocateNothingEither)
{
    Zp44AudioProcessor processor;
    prepare (processor, 2, 2, 192000.0, 64);
    // 4735 samples at 44100 Hz last as long as 4735 x 192000 / 44100 = 20614.97 at this rate, cut
    // to 20614.
    Zp44AudioProcessorTestAccess::loadImpulseResponse (processor, makeTestResponse (20614));

    for (const int blockSize : { 64, 1, 100, 8192 })
    {
        juce::AudioBuffer<float> buffer (2, blockSize);
        // At least four blocks, so that the helper's parameter change in block 3 is reached: size
        // 1 gives 3000 blocks, size 8192 gives 4 instead of 0.
        EXPECT_EQ (allocationsWhileProcessing (processor, buffer, juce::jmax (4, 3000 / blockSize)), 0u) << "blocks of " << blockSize;
    }
}

// The paths a session takes besides steady playing: every value moving, the host's bypass on,
// toggled back inside its fade and on again, silence long enough to sleep in, bypassed and not,
// and the sound that wakes the chain; then a preparation at another rate while bypassed.
TEST_P (Zp44AudioProcessorAllocation, BypassSleepAndMovingValuesAllocateNothing)
{
    const auto [ins, outs] = GetParam();
    constexpr int blockSize = 512;
    Zp44AudioProcessor processor;
    prepare (processor, ins, outs, 44100.0, blockSize);
    juce::AudioBuffer<float> buffer (juce::jmax (ins, outs), blockSize);
    const auto noise = makeNoise (blockSize, 0.5f, 6);
    const auto& chain = Zp44AudioProcessorTestAccess::chain (processor);
    juce::MidiBuffer midi;
    int blocksAsleep = 0;
    AudioThreadCalls calls;

    const auto run = [&] (int blocks, bool bypassed, bool quiet)
    {
        for (int block = 0; block < blocks; ++block)
        {
            for (int c = 0; c < buffer.getNumChannels(); ++c)
                buffer.copyFrom (c, 0, noise.data(), blockSize, quiet ? 0.0f : 1.0f);

            // Sound moves every value; in the quiet they settle, so the chain can sleep.
            for (auto* parameter : processor.getParameters())
                if (! quiet)
                    parameter->setValueNotifyingHost ((float) (block % 7) / 7.0f);

            calls.countDuring ([&]
                               {
                                   if (bypassed)
                                       processor.processBlockBypassed (buffer, midi);
                                   else
                                       processor.processBlock (buffer, midi); });

            blocksAsleep += WetDryChainTestAccess::isAsleep (chain) ? 1 : 0;
        }
    };

    AllocationCounter counter;
    run (10, false, false);
    run (1, true, false);
    run (1, false, false); // back within the 20 ms fade
    run (10, true, false);
    run (40, true, true);
    run (40, false, true);
    run (5, false, false);
    EXPECT_EQ (counter.getCount(), 0u);
    calls.expectNone ("bypass, sleep and moving values");
    EXPECT_GT (blocksAsleep, 0);

    prepare (processor, ins, outs, 48000.0, blockSize);
    AllocationCounter afterPreparation;
    run (10, true, false);
    EXPECT_EQ (afterPreparation.getCount(), 0u) << "bypassed after a preparation at another rate";
    calls.expectNone ("bypassed, before and after a preparation at another rate");

    for (int c = 0; c < outs; ++c)
        for (int i = 0; i < blockSize; ++i)
            ASSERT_EQ (buffer.getSample (c, i), noise[(size_t) i]) << "channel " << c << ", sample " << i;
}

INSTANTIATE_TEST_SUITE_P (Layouts, Zp44AudioProcessorAllocation, testing::Values (Layout { 1, 1 }, Layout { 1, 2 }, Layout { 2, 2 }), [] (const auto& testInfo)
                          { return std::to_string (testInfo.param.ins) + "in" + std::to_string (testInfo.param.outs) + "out"; });
