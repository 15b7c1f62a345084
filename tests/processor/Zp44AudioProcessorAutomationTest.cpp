#include "AutomationScenario.h"
#include "InProcessHost.h"
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

using namespace automationtest;

namespace
{
HostFactory inProcess()
{
    return []
    { return std::make_unique<InProcessHost>(); };
}

// The host's calls over the whole signal in blocks of blockSize; returns the output.
juce::AudioBuffer<float> processInBlocks (InProcessHost& host, juce::AudioBuffer<float> signal, int blockSize)
{
    for (int start = 0; start < signal.getNumSamples(); start += blockSize)
    {
        juce::AudioBuffer<float> block (signal.getArrayOfWritePointers(), 2, start, juce::jmin (blockSize, signal.getNumSamples() - start));
        host.process (block);
    }

    return signal;
}

struct SilenceRun
{
    int firstAsleep = -1; // the first block found asleep; -1 for none
    float largestOutput = 0.0f;
};

// Feeds numSamples of silence to the processor's inputs in blocks of blockSize.
SilenceRun runSilence (Zp44AudioProcessor& processor, int numSamples, int blockSize)
{
    SilenceRun run;
    const processortest::Channels block ((size_t) processor.getTotalNumInputChannels(), std::vector<float> ((size_t) blockSize));

    for (int i = 0; i * blockSize < numSamples; ++i)
    {
        for (const auto& channel : processortest::process (processor, block, { blockSize }))
            for (const auto sample : channel)
                run.largestOutput = juce::jmax (run.largestOutput, std::abs (sample));

        if (run.firstAsleep < 0 && WetDryChainTestAccess::isAsleep (Zp44AudioProcessorTestAccess::chain (processor)))
            run.firstAsleep = i;
    }

    return run;
}
} // namespace

TEST (Zp44AudioProcessorAutomation, RampsLeaveNoArtefactsAboveOneKilohertz)
{
    expectCleanRamps (inProcess());
}

TEST (Zp44AudioProcessorAutomation, BypassFadesToTheDryInputAndBackIntoTheUnbypassedOutput)
{
    expectCleanBypass (inProcess());
}

TEST (Zp44AudioProcessorAutomation, StepsSoundTheSameAtEveryBlockSize)
{
    expectSameAtEveryBlockSize (inProcess());
}

TEST (Zp44AudioProcessorAutomation, SleepingOnSilenceSoundsLikeNeverSleeping)
{
    auto blocksAsleep = 0;
    expectSameAsNeverSleeping ([&blocksAsleep]
                               {
                                   auto host = std::make_unique<InProcessHost>();
                                   host->blocksAsleep = &blocksAsleep;
                                   return host; },
                               []
                               { return InProcessHost::neverSleeping(); });
    EXPECT_GT (blocksAsleep, 0) << "the scenario's quiet puts the chain to sleep";
}

// From 44.1 kHz on the response runs as a head and a tail of longer partitions, whose work repeats
// over the tail's partition: a chain woken after any number of skipped samples still sounds like one
// that never slept.
TEST (Zp44AudioProcessorAutomation, SleepingWithATailSoundsLikeNeverSleeping)
{
    for (const auto rate : { 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        for (const auto skipped : { 0, 37, 300 })
        {
            const auto soundLength = (int) (0.05 * rate);
            const auto silenceLength = (int) (0.3 * rate) + skipped;
            const auto noise = processortest::makeNoise (soundLength, 0.3f, 5);
            juce::AudioBuffer<float> input (2, 2 * soundLength + silenceLength);
            input.clear();

            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < soundLength; ++i)
                    input.setSample (c, i, noise[(size_t) i]), input.setSample (c, soundLength + silenceLength + i, noise[(size_t) i]);

            auto sleeping = std::make_unique<InProcessHost>();
            auto blocksAsleep = 0;
            sleeping->blocksAsleep = &blocksAsleep;
            const auto neverSleeping = InProcessHost::neverSleeping();
            std::vector<juce::AudioBuffer<float>> outputs;

            for (auto* host : { static_cast<InProcessHost*> (sleeping.get()), neverSleeping.get() })
            {
                processortest::prepare (host->processor, 2, 2, rate, 100);
                outputs.push_back (processInBlocks (*host, input, 100));
            }

            EXPECT_GT (blocksAsleep, 0) << rate << " Hz";

            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < input.getNumSamples(); ++i)
                    ASSERT_NEAR (outputs[0].getSample (c, i), outputs[1].getSample (c, i), 1.0f / 4194304.0f) << rate << " Hz, " << skipped << " more skipped, channel " << c << ", sample " << i;
        }
    }
}

// Waking puts the convolvers' short partitions back in step with a never-sleeping chain's; the
// long ones keep their own phase, which rounds differently, so after exact silence the two stay
// within the bound a woken chain keeps to: woken where they fell asleep, after a preparation at the
// same rate, where the convolvers carry on, and at another, which restarts them.
TEST (Zp44AudioProcessorAutomation, WokenAfterExactSilenceIsANeverSleepingChainWithinTheBound)
{
    // 0: no preparation in the silence. 37 samples of it lie past a whole number of partitions.
    for (const auto preparedAt : { 0.0, 44100.0, 48000.0 })
    {
        const auto noise = processortest::makeNoise (4410, 0.3f, 5);
        juce::AudioBuffer<float> sound (2, 4410), silence (2, (int) (0.3 * sampleRate) + 37);
        silence.clear();

        for (int c = 0; c < 2; ++c)
            sound.copyFrom (c, 0, noise.data(), 4410);

        auto sleeping = std::make_unique<InProcessHost>();
        auto blocksAsleep = 0;
        sleeping->blocksAsleep = &blocksAsleep;
        const auto neverSleeping = InProcessHost::neverSleeping();
        std::vector<juce::AudioBuffer<float>> woken;

        for (auto* host : { sleeping.get(), neverSleeping.get() })
        {
            processortest::prepare (host->processor, 2, 2, sampleRate, 100);
            processInBlocks (*host, sound, 100);
            processInBlocks (*host, silence, 100);

            if (preparedAt > 0.0)
                processortest::prepare (host->processor, 2, 2, preparedAt, 100);

            woken.push_back (processInBlocks (*host, sound, 100));
        }

        EXPECT_GT (blocksAsleep, 0) << "prepared at " << preparedAt;

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < sound.getNumSamples(); ++i)
                ASSERT_NEAR (woken[0].getSample (c, i), woken[1].getSample (c, i), 1.0f / 4194304.0f) << "prepared at " << preparedAt << ", channel " << c << ", sample " << i;
    }
}

// Once a glide has settled, the chain is the one prepared at the final values.
TEST (Zp44AudioProcessorAutomation, SettledGlidesEqualAChainPreparedAtTheirValues)
{
    const std::tuple<int, float, float> ramps[] = { { amountIndex, 0.75f, amountTop }, { lowPassIndex, lowPass200Hz, lowPass2000Hz }, { mixIndex, 0.0f, mixTop } };

    for (const auto& [parameter, from, to] : ramps)
    {
        InProcessHost gliding;
        const auto glided = run (gliding, { 512, parameter, from, to });

        InProcessHost fresh;
        const auto direct = run (fresh, { 512, parameter, to, to });

        // From 0.5 s after the ramp's end.
        const auto settledFrom = (int) ((rampStart + rampSeconds + 0.5) * sampleRate);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = settledFrom; i < glided.getNumSamples(); ++i)
                ASSERT_NEAR (glided.getSample (channel, i), direct.getSample (channel, i), 1.0e-6f) << "parameter " << parameter << ", channel " << channel << ", sample " << i;
    }
}

// Every layout fades to its own dry input; one input reaches both outputs.
TEST (Zp44AudioProcessorAutomation, BypassedOutputIsTheDryInputInEveryLayout)
{
    for (const auto& [ins, outs] : { std::pair { 1, 1 }, { 1, 2 }, { 2, 2 } })
    {
        Zp44AudioProcessor processor;
        processortest::prepare (processor, ins, outs, sampleRate, 256);
        const auto input = processortest::makeNoise (256, 0.5f, 5);
        juce::AudioBuffer<float> block (2, 256);
        juce::MidiBuffer midi;

        for (int round = 0; round < 8; ++round)
        {
            block.clear();

            for (int channel = 0; channel < ins; ++channel)
                block.copyFrom (channel, 0, input.data(), 256);

            processor.processBlockBypassed (block, midi);
        }

        for (int channel = 0; channel < outs; ++channel)
            for (int i = 0; i < 256; ++i)
                ASSERT_EQ (block.getSample (channel, i), input[(size_t) i]) << ins << " in, " << outs << " out, channel " << channel << ", sample " << i;
    }
}

// The meter keeps following its source while bypassed: the output meter reads the dry input.
TEST (Zp44AudioProcessorAutomation, MeterFollowsTheBypassedOutput)
{
    Zp44AudioProcessor processor;
    processor.mixParam->setValueNotifyingHost (0.0f); // processed output: twice the input
    processortest::prepare (processor, 1, 1, sampleRate, 441);
    processor.setMeterSourceIsOutput (1);
    juce::AudioBuffer<float> block (1, 441);
    juce::MidiBuffer midi;

    for (int round = 0; round < 20; ++round)
    {
        block.clear();
        juce::FloatVectorOperations::fill (block.getWritePointer (0), 0.25f, 441);
        processor.processBlock (block, midi);
    }

    EXPECT_NEAR (processor.getMeterLevelDb(), -6.0206f, 1.0e-3f);

    // Long enough for the envelope to fall by its slow release.
    for (int round = 0; round < 200; ++round)
    {
        juce::FloatVectorOperations::fill (block.getWritePointer (0), 0.25f, 441);
        processor.processBlockBypassed (block, midi);
    }

    // The follower's single-precision fixed point lies a hair above a level it falls to.
    EXPECT_NEAR (processor.getMeterLevelDb(), -12.0412f, 1.0e-2f);
}

// JUCE's VST 2.4, VST3, LV2 and AAX wrappers call processBlockBypassed for their host's bypass
// only when the processor names no bypass parameter of its own; hosts keep seeing three.
TEST (Zp44AudioProcessorAutomation, EveryWrapperReachesTheBypassWithoutANewParameter)
{
    Zp44AudioProcessor processor;
    EXPECT_EQ (processor.getBypassParameter(), nullptr);
    EXPECT_EQ (processor.getParameters().size(), 3);
}

// A layout leaves nothing in the filters for the next one. After loud stereo sound the chain
// prepared in mono falls asleep in the silence as soon as a mono chain that heard the same left
// channel, and prepared in stereo again nothing rings: its output is a fresh chain's silence.
TEST (Zp44AudioProcessorAutomation, LayoutChangesNeitherKeepTheChainAwakeNorRing)
{
    constexpr int blockSize = 100;
    const auto loudLeft = processortest::makeNoise (8820, 0.5f, 5);
    const auto loudRight = processortest::makeNoise (8820, 0.5f, 6);
    Zp44AudioProcessor changed, mono, stereo;

    processortest::prepare (changed, 2, 2, sampleRate, blockSize);
    processortest::process (changed, { loudLeft, loudRight }, { blockSize });
    processortest::prepare (changed, 1, 1, sampleRate, blockSize);
    processortest::prepare (mono, 1, 1, sampleRate, blockSize);
    processortest::process (mono, { loudLeft }, { blockSize });

    const auto monoReference = runSilence (mono, 22050, blockSize);
    ASSERT_GE (monoReference.firstAsleep, 0);
    EXPECT_EQ (runSilence (changed, 22050, blockSize).firstAsleep, monoReference.firstAsleep) << "in mono";

    processortest::prepare (changed, 2, 2, sampleRate, blockSize);
    processortest::prepare (stereo, 2, 2, sampleRate, blockSize);
    const auto stereoReference = runSilence (stereo, 13230, blockSize);
    const auto backInStereo = runSilence (changed, 13230, blockSize);
    EXPECT_EQ (backInStereo.largestOutput, stereoReference.largestOutput) << "back in stereo";
    EXPECT_GE (backInStereo.firstAsleep, 0);
    EXPECT_LE (backInStereo.firstAsleep, stereoReference.firstAsleep);
}
