/*
 * Checks how the three parameters are saved to a state block and restored from one. Each test
 * saves with getStateInformation or builds a block by hand with makeBlock, restores it with
 * setStateInformation, and compares the normalised values. The restore cases also watch the
 * parametersChanged flag and the notifications a host would get, which must agree with whether the
 * block was accepted.
 */
#include "ProcessorTestSupport.h"
#include "StateBlockBytes.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
using statetest::makeBlock;

// The order Amount, LowPass, Mix is also the parameters' index order, which RestoreCases relies on
// when it matches recorded changes to values by position.
std::vector<float> normalisedValues (const Zp44AudioProcessor& processor)
{
    return { processor.amountParam->getValue(), processor.lowPassParam->getValue(), processor.mixParam->getValue() };
}

void setNormalisedValues (Zp44AudioProcessor& processor, const std::vector<float>& values)
{
    processor.amountParam->setValueNotifyingHost (values[0]);
    processor.lowPassParam->setValueNotifyingHost (values[1]);
    processor.mixParam->setValueNotifyingHost (values[2]);
}

// Keeps each notification's index and normalised value in order of arrival, so a test can check
// the sequence as well as the values. The processor holds only a pointer to it, so it has to be
// removed before it goes out of scope.
struct ChangeRecorder final : public juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override { changes.emplace_back (index, value); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    std::vector<std::pair<int, float>> changes;
};
} // namespace

TEST (Zp44AudioProcessorState, DefaultBlockIsExact)
{
    Zp44AudioProcessor processor;
    juce::MemoryBlock block;
    // Saving must replace what the block held: if these 18 bytes stayed, the size would be 67
    // instead of 49, which is the 40 characters of text and 9 bytes of framing.
    block.append ("left-over contents", 18);
    processor.getStateInformation (block);

    const std::string text = R"(<ZP44 AMOUNT="0.9375" LP="1" MIX="0.5"/>)";
    ASSERT_EQ (text.size(), 40u);
    EXPECT_EQ (block, makeBlock (text));
    EXPECT_EQ (block.getSize(), 49u);
}

TEST (Zp44AudioProcessorState, RestoreBringsBackEveryFloatExactly)
{
    // The fixed seed gives the same values on every run, so a failing round can be repeated.
    juce::Random random (11);

    for (int round = 0; round < 200; ++round)
    {
        // Round 0 puts a very small Mix through the text, where a fixed number of decimals would
        // lose it.
        const std::vector<float> values { random.nextFloat(), random.nextFloat(), round == 0 ? 1.0e-7f : random.nextFloat() };

        Zp44AudioProcessor saved;
        setNormalisedValues (saved, values);
        juce::MemoryBlock block;
        saved.getStateInformation (block);

        Zp44AudioProcessor restored;
        restored.setStateInformation (block.getData(), (int) block.getSize());

        // The text carries the saved floats without loss: restoring equals setting them directly.
        Zp44AudioProcessor direct;
        setNormalisedValues (direct, normalisedValues (saved));
        EXPECT_EQ (normalisedValues (restored), normalisedValues (direct)) << "round " << round;
    }
}

TEST (Zp44AudioProcessorState, RestoreCases)
{
    struct Case
    {
        const char* name;
        juce::MemoryBlock block;
        // True when the block is accepted, even if no value ends up different: the non-finite
        // attributes are each ignored, yet the flag is set and three notifications are sent.
        bool restores;
        std::vector<float> expected; // normalised Amount, LowPass, Mix afterwards
    };

    // These differ from the values in the valid block, so a parameter left alone can be told from
    // one restored: without LP, LowPass stays at 0.5 instead of becoming 0.375. Out-of-range
    // values are clamped, 5 to 1 and -2 to 0.
    const std::vector<float> before { 0.25f, 0.5f, 0.75f };
    const auto valid = std::string (R"(<ZP44 AMOUNT="0.125" LP="0.375" MIX="0.625"/>)");
    const auto validBlock = makeBlock (valid);

    // What each kind of block does to the parameters; StateBlock's own tests go through the formats.
    const Case cases[] = {
        { "valid", validBlock, true, { 0.125f, 0.375f, 0.625f } },
        { "missing LP", makeBlock (R"(<ZP44 AMOUNT="0.125" MIX="0.625"/>)"), true, { 0.125f, 0.5f, 0.625f } },
        { "out-of-range attributes", makeBlock (R"(<ZP44 AMOUNT="5" LP="-2" MIX="1e300"/>)"), true, { 1.0f, 0.0f, 1.0f } },
        { "non-finite attributes", makeBlock (R"(<ZP44 AMOUNT="nan" LP="inf" MIX="-inf"/>)"), true, before },
        { "wrong magic", makeBlock (valid, {}, 0x21324357), false, before },
        { "processing instruction before text inside the element", makeBlock (R"(<ZP44 AMOUNT="0.125"><?a?>b</ZP44>)"), false, before },
    };

    for (const auto& c : cases)
    {
        Zp44AudioProcessor processor;
        setNormalisedValues (processor, before);
        // The flag is cleared and the recorder attached only after the starting values are set, so
        // whatever they show later comes from the restore alone.
        processor.parametersChanged = false;
        ChangeRecorder recorder;
        processor.addListener (&recorder);

        processor.setStateInformation (c.block.getData(), (int) c.block.getSize());
        processor.removeListener (&recorder);

        const auto values = normalisedValues (processor);

        for (size_t i = 0; i < 3; ++i)
            EXPECT_NEAR (values[i], c.expected[i], 1.0e-6f) << c.name << ", parameter " << i;

        EXPECT_EQ (processor.parametersChanged.load(), c.restores) << c.name;

        // A restore tells the host each parameter's value in order, as the parameter took it.
        ASSERT_EQ (recorder.changes.size(), c.restores ? 3u : 0u) << c.name;

        for (size_t i = 0; i < recorder.changes.size(); ++i)
        {
            EXPECT_EQ (recorder.changes[i].first, (int) i) << c.name;
            EXPECT_NEAR (recorder.changes[i].second, values[i], 1.0e-6f) << c.name << ", parameter " << i;
        }
    }
}

TEST (Zp44AudioProcessorState, NullDataChangesNothing)
{
    Zp44AudioProcessor processor;
    // 49 is the size of a real default block, so only the null pointer can give this call away.
    processor.setStateInformation (nullptr, 49);
    processor.setStateInformation (nullptr, 0);

    EXPECT_EQ (normalisedValues (processor), (std::vector<float> { 0.9375f, 1.0f, 0.5f }));
    EXPECT_FALSE (processor.parametersChanged.load());
}

TEST (Zp44AudioProcessorState, MeterSourceIsNotPartOfTheState)
{
    Zp44AudioProcessor processor;
    juce::MemoryBlock defaults;
    processor.getStateInformation (defaults);

    processor.setMeterSourceIsOutput (1);
    juce::MemoryBlock withOutputSource;
    processor.getStateInformation (withOutputSource);
    // Equal blocks show the switch is not saved; the restore below shows that loading a state does
    // not reset it either.
    EXPECT_EQ (withOutputSource, defaults);

    processor.setStateInformation (defaults.getData(), (int) defaults.getSize());
    EXPECT_EQ (processor.meterSourceIsOutput.load(), 1);
}
