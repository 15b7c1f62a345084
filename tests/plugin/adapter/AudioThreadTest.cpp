// What the adapters' shared pieces do on the audio thread allocates nothing, takes no lock, does
// not sleep and makes no system call: the block split with its events, and the gesture queue's
// hand-over to the host.

#include "AllocationCounter.h"
#include "BlockSplitter.h"
#include "GestureQueue.h"
#include "RecordingProcessor.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
void expectNothingCounted (const AllocationCounter& counter)
{
    EXPECT_EQ (counter.getCount(), 0u);
    EXPECT_EQ (counter.getLocks(), 0u);
    EXPECT_EQ (counter.getSleeps(), 0u);
    EXPECT_EQ (counter.getSystemCalls(), 0u);
}

/** Events every few frames, switching the bypass on and off as an adapter does: without telling
    the parameter's listeners, which is the host's business. */
struct EveryFewFrames
{
    juce::AudioProcessorParameter& bypass;
    std::uint32_t count;
    std::uint32_t step;

    std::uint32_t size() const { return count; }
    std::uint32_t frameOf (std::uint32_t index) const { return index * step; }
    void apply (std::uint32_t index) { bypass.setValue (index % 2 == 0 ? 1.0f : 0.0f); }
};

TEST (AdapterAudioThread, TheBlockSplitCallsNothingAnAudioThreadMustNot)
{
    RecordingProcessor processor (3);
    juce::AudioParameterBool bypass { juce::ParameterID { "byps", 1 }, "Bypass", false };
    BlockSplitter splitter (processor, bypass);
    std::vector<float> left (4096), right (4096);
    float* channels[] = { left.data(), right.data() };
    processor.blocks.reserve (4096);

    for (const std::uint32_t numFrames : { 1u, 13u, 512u, 4096u })
    {
        SCOPED_TRACE (numFrames);
        EveryFewFrames events { bypass, 40, 7 };
        const AllocationCounter counter;
        splitter.process (channels, 2, numFrames, events);
        BlockSplitter::applyAll (events);
        expectNothingCounted (counter);
    }
}

TEST (AdapterAudioThread, TheBlockSplitOfItsMostChannelsAllocatesNothing)
{
    RecordingProcessor processor (0);
    juce::AudioParameterBool bypass { juce::ParameterID { "byps", 1 }, "Bypass", false };
    BlockSplitter splitter (processor, bypass);
    std::vector<std::vector<float>> samples (BlockSplitter::maxChannels, std::vector<float> (64));
    std::vector<float*> channels;

    for (auto& channel : samples)
        channels.push_back (channel.data());

    processor.blocks.reserve (4);
    EveryFewFrames events { bypass, 2, 40 };
    const AllocationCounter counter;
    splitter.process (channels.data(), BlockSplitter::maxChannels, 64, events);
    expectNothingCounted (counter);
}

TEST (AdapterAudioThread, HandingTheGesturesToTheHostCallsNothingAnAudioThreadMustNot)
{
    GestureQueue queue;

    for (std::uint32_t id = 0; id < 100; ++id)
        queue.push ({ GestureQueue::Kind::value, id % 4, 0.5 });

    int handed = 0;
    const AllocationCounter counter;
    queue.drain ([&handed] (const GestureQueue::Entry&)
                 { return ++handed < 60; });
    queue.drain ([&handed] (const GestureQueue::Entry&)
                 {
                     ++handed;
                     return true; });
    expectNothingCounted (counter);
    EXPECT_EQ (handed, 101);
}
} // namespace
