#include "Zp44AudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
/** A state block that version 1.0.0's getStateInformation wrote, committed as it came out, and the
    values it holds. Hosts keep such blocks in their projects for years: every later version must
    read them to exactly these values and write them back unchanged. */
struct Golden
{
    const char* file;
    float amountNormalised;
    float amountDb;
    float lowPassNormalised;
    double lowPassHz;
    float mixNormalised;
    float mix;
};

const Golden goldens[] = {
    { "default-state.bin", 0.9375f, -6.0f, 1.0f, 20000.0, 0.5f, 1.0f },
    { "custom-state.bin", 0x1.333336p-2f, -0x1.0cccccp+6f, 0x1.3c6e6ep-1f, 0x1.1234850bb75abp+10, 0x1.99999ap-5f, 0x1.99999ap-4f },
};

juce::MemoryBlock readFixture (const char* name)
{
    juce::MemoryBlock block;
    EXPECT_TRUE (juce::File (ZP44_STATE_FIXTURES_DIR).getChildFile (name).loadFileAsData (block)) << name;
    return block;
}
} // namespace

TEST (GoldenState, BlocksOfVersionOneRestoreExactlyAndSaveUnchanged)
{
    for (const auto& golden : goldens)
    {
        const auto block = readFixture (golden.file);
        ASSERT_GT (block.getSize(), 0u) << golden.file;

        // Restored over values that differ from the block's in every parameter.
        Zp44AudioProcessor processor;
        processor.amountParam->setValueNotifyingHost (0.123f);
        processor.lowPassParam->setValueNotifyingHost (0.456f);
        processor.mixParam->setValueNotifyingHost (0.789f);
        processor.setStateInformation (block.getData(), (int) block.getSize());

        EXPECT_EQ (processor.amountParam->getValue(), golden.amountNormalised) << golden.file;
        EXPECT_EQ (processor.amountParam->get(), golden.amountDb) << golden.file;
        EXPECT_EQ (processor.lowPassParam->getValue(), golden.lowPassNormalised) << golden.file;
        EXPECT_EQ (processor.lowPassParam->get(), golden.lowPassHz) << golden.file;
        EXPECT_EQ (processor.mixParam->getValue(), golden.mixNormalised) << golden.file;
        EXPECT_EQ (processor.mixParam->get(), golden.mix) << golden.file;

        juce::MemoryBlock saved;
        processor.getStateInformation (saved);
        EXPECT_EQ (saved, block) << golden.file;
    }
}
