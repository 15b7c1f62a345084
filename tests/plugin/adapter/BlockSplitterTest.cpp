#include "BlockSplitter.h"
#include "RecordingProcessor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
/** Events at given frames; applying one writes its index into the log, beside the runs. */
struct FrameEvents
{
    std::vector<std::uint32_t> frames;
    std::vector<std::string>& log;

    std::uint32_t size() const { return (std::uint32_t) frames.size(); }
    std::uint32_t frameOf (std::uint32_t index) const { return frames[index]; }
    void apply (std::uint32_t index) { log.push_back ("e" + std::to_string (frames[index])); }
};

struct SplitCase
{
    std::uint32_t numFrames;
    std::vector<std::uint32_t> eventFrames;
    std::vector<std::string> expected;
};

class BlockSplitterTest : public testing::TestWithParam<SplitCase>
{
};

TEST_P (BlockSplitterTest, RunsEndAtEventFramesAndEachEventActsFromItsFrame)
{
    const auto& c = GetParam();
    RecordingProcessor processor (0);
    juce::AudioParameterBool bypass { juce::ParameterID { "byps", 1 }, "Bypass", false };
    BlockSplitter splitter (processor, bypass);
    std::vector<float> left (c.numFrames), right (c.numFrames);

    for (std::uint32_t frame = 0; frame < c.numFrames; ++frame)
        left[frame] = (float) frame;

    float* channels[] = { left.data(), right.data() };
    // A run is logged by its first frame, read from the samples it was handed, and its length.
    std::vector<std::string> log;
    processor.onBlock = [&log] (const RecordingProcessor::Block& run)
    { log.push_back ("r" + std::to_string ((int) run.firstSample) + "+" + std::to_string (run.numSamples)); };
    FrameEvents events { c.eventFrames, log };

    splitter.process (channels, 2, c.numFrames, events);

    EXPECT_EQ (log, c.expected);
}

INSTANTIATE_TEST_SUITE_P (Blocks,
                          BlockSplitterTest,
                          testing::Values (SplitCase { 10, {}, { "r0+10" } },
                                           SplitCase { 10, { 0 }, { "e0", "r0+10" } },
                                           SplitCase { 10, { 3, 3, 7 }, { "r0+3", "e3", "e3", "r3+4", "e7", "r7+3" } },
                                           SplitCase { 10, { 9 }, { "r0+9", "e9", "r9+1" } },
                                           // At or past the end: after the block.
                                           SplitCase { 10, { 10, 25 }, { "r0+10", "e10", "e25" } },
                                           SplitCase { 1, { 0, 1 }, { "e0", "r0+1", "e1" } },
                                           SplitCase { 0, { 0, 4 }, { "e0", "e4" } }));

TEST (BlockSplitter, BypassSendsTheRunsThroughTheBypassedProcessing)
{
    RecordingProcessor processor (0);
    juce::AudioParameterBool bypass { juce::ParameterID { "byps", 1 }, "Bypass", false };
    BlockSplitter splitter (processor, bypass);
    std::vector<float> left (8), right (8);
    float* channels[] = { left.data(), right.data() };

    /** Switches the bypass on at its frame, as a host's bypass event does. */
    struct BypassAt
    {
        juce::AudioParameterBool& bypass;
        std::uint32_t size() const { return 1; }
        std::uint32_t frameOf (std::uint32_t) const { return 5; }
        void apply (std::uint32_t) { bypass = true; }
    } events { bypass };

    splitter.process (channels, 2, 8, events);

    ASSERT_EQ (processor.blocks.size(), 2u);
    EXPECT_FALSE (processor.blocks[0].bypassed);
    EXPECT_EQ (processor.blocks[0].numSamples, 5);
    EXPECT_TRUE (processor.blocks[1].bypassed);
    EXPECT_EQ (processor.blocks[1].numSamples, 3);
}

TEST (BlockSplitter, ApplyAllAppliesEveryEventInOrder)
{
    std::vector<std::string> log;
    FrameEvents events { { 4, 0, 900 }, log };
    BlockSplitter::applyAll (events);
    EXPECT_EQ (log, (std::vector<std::string> { "e4", "e0", "e900" }));
}
} // namespace
