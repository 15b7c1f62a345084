#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace processortest;

namespace
{
constexpr double sampleRate = 44100.0;

Channels stereoNoise (int numSamples, juce::int64 seed)
{
    return { makeNoise (numSamples, 0.5f, seed), makeNoise (numSamples, 0.5f, seed + 1) };
}

Channels concatenate (const Channels& first, const Channels& second)
{
    auto joined = first;

    for (size_t c = 0; c < joined.size(); ++c)
        joined[c].insert (joined[c].end(), second[c].begin(), second[c].end());

    return joined;
}

void expectFiniteAndBounded (const Channels& output, const std::string& context)
{
    // The blend weighs the dry signal by at most 2 and the wet path is far quieter than that.
    for (size_t c = 0; c < output.size(); ++c)
        for (size_t i = 0; i < output[c].size(); ++i)
            ASSERT_TRUE (std::isfinite (output[c][i]) && std::abs (output[c][i]) < 2.0f) << context << ", channel " << c << ", sample " << i << ": " << output[c][i];
}

void expectNear (const Channels& output, const Channels& expected, float tolerance, const std::string& context)
{
    ASSERT_EQ (output.size(), expected.size()) << context;

    for (size_t c = 0; c < output.size(); ++c)
        for (size_t i = 0; i < output[c].size(); ++i)
            ASSERT_NEAR (output[c][i], expected[c][i], tolerance) << context << ", channel " << c << ", sample " << i;
}

void release (Zp44AudioProcessor& processor)
{
    processor.releaseResources();
}

void prepareAgain (Zp44AudioProcessor& processor)
{
    prepare (processor, 2, 2, sampleRate, 512);
}

void prepareWithOtherBlockSizes (Zp44AudioProcessor& processor)
{
    for (const auto blockSize : { 8192, 1, 0 })
        prepare (processor, 2, 2, sampleRate, blockSize);
}

void releaseThenPrepare (Zp44AudioProcessor& processor)
{
    processor.releaseResources();
    prepare (processor, 2, 2, sampleRate, 4096);
}
} // namespace

TEST (HostileHost, AnyBlockSizeGivesTheSameSound)
{
    const auto input = stereoNoise (2 * (int) sampleRate, 5);

    Zp44AudioProcessor steady;
    prepare (steady, 2, 2, sampleRate, 512);
    const auto expected = process (steady, input, { 512 });

    std::vector<int> everyBlockAnother;
    juce::Random random (17);

    for (int i = 0; i < 400; ++i)
        everyBlockAnother.push_back (random.nextInt (8193));

    struct Case
    {
        const char* name;
        std::vector<int> blockSizes;
    };

    // Sizes above the announced 512 are hosts breaking their word; they must still be served.
    const Case cases[] = {
        { "1", { 1 } },
        { "7", { 7 } },
        { "4096", { 4096 } },
        { "8192", { 8192 } },
        { "0 between blocks", { 0, 7, 0, 0, 4096, 0, 1 } },
        { "a different size every block", everyBlockAnother },
    };

    for (const auto& c : cases)
    {
        Zp44AudioProcessor processor;
        prepare (processor, 2, 2, sampleRate, 512);
        const auto output = process (processor, input, c.blockSizes);

        // Only where the filters' states are flushed differs: at block ends.
        expectNear (output, expected, 1.0e-6f, c.name);
        EXPECT_NEAR (processor.getMeterLevelDb(), steady.getMeterLevelDb(), 1.0e-3f) << c.name;
    }
}

TEST (HostileHost, InterruptionsBetweenBlocksLeaveTheSoundUnchanged)
{
    // Whole blocks, so that the filters' states are flushed at the same samples in every run.
    const auto first = stereoNoise (40 * 512, 7);
    const auto second = stereoNoise (20000, 9);

    Zp44AudioProcessor uninterrupted;
    prepare (uninterrupted, 2, 2, sampleRate, 512);
    const auto expected = process (uninterrupted, concatenate (first, second), { 512 });

    // releaseResources keeps everything and a preparation at the same rate keeps the convolvers'
    // tail ringing, so none of these may be heard.
    const std::pair<const char*, void (*) (Zp44AudioProcessor&)> interruptions[] = {
        { "releaseResources", release },
        { "prepareToPlay again", prepareAgain },
        { "prepareToPlay with other block sizes", prepareWithOtherBlockSizes },
        { "releaseResources, then prepareToPlay", releaseThenPrepare },
    };

    for (const auto& [name, interrupt] : interruptions)
    {
        Zp44AudioProcessor processor;
        prepare (processor, 2, 2, sampleRate, 512);
        auto output = process (processor, first, { 512 });
        interrupt (processor);
        output = concatenate (output, process (processor, second, { 512 }));

        expectNear (output, expected, 0.0f, name);
    }
}

TEST (HostileHost, RepeatedPreparationsWithChangingRatesAndSizes)
{
    struct Step
    {
        double sampleRate;
        int blockSize;
        int samplesAfter; // processed in blocks of blockSize, 0 for a preparation right after another
    };

    // Includes rates the processor refuses (it keeps its last preparation) and blocks larger than
    // announced.
    const Step steps[] = {
        { 96000.0, 64, 0 },
        { 44100.0, 512, 3000 },
        { 192000.0, 8192, 20000 },
        { 192000.0, 7, 500 },
        { 11025.0, 1, 0 },
        { 0.0, 512, 1000 },
        { 11025.0, 4096, 9000 },
        { 1.0e9, 256, 1000 },
        { 48000.0, 480, 700 },
        { 22050.0, 0, 2000 },
        { 48000.0, 480, 0 },
    };

    Zp44AudioProcessor processor;
    auto seed = 20;

    for (const auto& step : steps)
    {
        const auto context = "after preparing at " + juce::String (step.sampleRate).toStdString() + " Hz, " + std::to_string (step.blockSize) + " samples";
        prepare (processor, 2, 2, step.sampleRate, step.blockSize);

        if (step.samplesAfter > 0)
        {
            const auto output = process (processor, stereoNoise (step.samplesAfter, seed++), { juce::jmax (1, step.blockSize), 8192 });
            expectFiniteAndBounded (output, context);
            EXPECT_TRUE (std::isfinite (processor.getMeterLevelDb())) << context;
        }
    }

    // Once the filters' states from the earlier rates have died away, the processor sounds like one
    // prepared only at the last rate.
    const Channels silence (2, std::vector<float> (48000));
    process (processor, silence, { 480 });

    Zp44AudioProcessor fresh;
    prepare (fresh, 2, 2, 48000.0, 480);
    process (fresh, silence, { 480 });

    const auto input = stereoNoise (20000, 99);
    expectNear (process (processor, input, { 480 }), process (fresh, input, { 480 }), 1.0e-5f, "after the last preparation");
}

TEST (HostileHost, StateRestoredBeforePreparationTakesEffect)
{
    Zp44AudioProcessor source;
    source.amountParam->setValueNotifyingHost (0.7f);
    source.lowPassParam->setValueNotifyingHost (0.35f);
    source.mixParam->setValueNotifyingHost (0.8f);
    juce::MemoryBlock state;
    source.getStateInformation (state);

    const auto input = stereoNoise (30000, 31);

    Zp44AudioProcessor restoredFirst;
    restoredFirst.setStateInformation (state.getData(), (int) state.getSize());
    prepare (restoredFirst, 2, 2, sampleRate, 512);

    Zp44AudioProcessor preparedFirst;
    prepare (preparedFirst, 2, 2, sampleRate, 512);
    preparedFirst.setStateInformation (state.getData(), (int) state.getSize());

    EXPECT_EQ (restoredFirst.lowPassParam->get(), source.lowPassParam->get());
    expectNear (process (restoredFirst, input, { 512 }), process (preparedFirst, input, { 512 }), 0.0f, "restored before preparation");
}
