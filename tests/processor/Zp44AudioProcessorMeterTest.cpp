#include "ProcessorTestSupport.h"
#include "WetDryChainTestAccess.h"
#include "Zp44AudioProcessorTestAccess.h"

#include <gtest/gtest.h>

using namespace processortest;

namespace
{
float processOneSample (Zp44AudioProcessor& processor, float sample)
{
    // Before a layout is applied JUCE reports no channels; a host still passes one.
    juce::AudioBuffer<float> buffer (juce::jmax (1, processor.getTotalNumInputChannels()), 1);
    // The sized AudioBuffer constructor leaves its samples uninitialised, and only channel 0 is
    // written below, so without this a second channel would feed garbage to the meter.
    buffer.clear();
    buffer.setSample (0, 0, sample);
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    return processor.getMeterLevelDb();
}
} // namespace

TEST (Zp44AudioProcessorMeter, ReadsMinusHundredWhenEmptyOrSilent)
{
    Zp44AudioProcessor processor;
    EXPECT_EQ (processor.getMeterLevelDb(), -100.0f);

    processOneSample (processor, 0.5f);
    EXPECT_EQ (processor.getMeterLevelDb(), -100.0f) << "before any preparation";

    prepare (processor, 1, 1, 44100.0, 512);
    EXPECT_EQ (processor.getMeterLevelDb(), -100.0f) << "right after preparation";

    const auto silentProcessor = []
    {
        auto p = std::make_unique<Zp44AudioProcessor>();
        prepare (*p, 2, 2, 48000.0, 512);
        // 4800 zeros are five times the 960-sample history at 48000 Hz, so the whole window has
        // been overwritten with silence.
        process (*p, Channels (2, std::vector<float> (4800)), { 512 });
        return p;
    }();
    EXPECT_EQ (silentProcessor->getMeterLevelDb(), -100.0f) << "after silence";
}

TEST (Zp44AudioProcessorMeter, HistoryLengthFollowsTheLatestPreparation)
{
    Zp44AudioProcessor processor;
    const std::pair<double, int> rates[] = { { 44100.0, 882 }, { 48000.0, 960 }, { 192000.0, 3840 }, { 11025.0, 220 }, { 768000.0, 15360 }, { 44100.0, 882 } };

    for (const auto& [sampleRate, length] : rates)
    {
        prepare (processor, 1, 1, sampleRate, 512);
        EXPECT_EQ (Zp44AudioProcessorTestAccess::meterLength (processor), length) << "rate " << sampleRate;
        EXPECT_EQ (LevelMeterTestAccess::writeIndex (Zp44AudioProcessorTestAccess::meter (processor)), 0) << "rate " << sampleRate;
        EXPECT_EQ (processor.getMeterLevelDb(), -100.0f) << "rate " << sampleRate;

        process (processor, { makeNoise (length + 37, 0.5f, 1) }, { 100 });
        EXPECT_EQ (LevelMeterTestAccess::writeIndex (Zp44AudioProcessorTestAccess::meter (processor)), 37) << "rate " << sampleRate;
        EXPECT_GT (processor.getMeterLevelDb(), -100.0f);
    }
}

TEST (Zp44AudioProcessorMeter, FollowsTheInputOrTheOutputAsSwitched)
{
    struct Case
    {
        int ins, outs;
        // The expected levels follow the mean of the channels: 0.25 and 0.75 average 0.5, which is
        // -6.0206 dB, and doubled on the output 1.0, which is 0 dB. In mono, 0.25 gives -12.0412
        // dB and right is not used.
        float left, right, inputDb, outputDb;
    };

    // Mix 0 makes the output exactly twice the input, whatever the wet path holds.
    const Case cases[] = {
        { 1, 1, 0.25f, 0.0f, -12.0412f, -6.0206f },
        { 1, 2, 0.25f, 0.0f, -12.0412f, -6.0206f },
        { 2, 2, 0.25f, 0.75f, -6.0206f, 0.0f },
    };

    for (const auto& c : cases)
    {
        Zp44AudioProcessor processor;
        processor.mixParam->setValueNotifyingHost (0.0f);
        prepare (processor, c.ins, c.outs, 44100.0, 512);
        // This has to follow prepare, which loads the embedded response for a new rate and would
        // replace this one.
        Zp44AudioProcessorTestAccess::loadImpulseResponse (processor, makeTestResponse (150));

        Channels input { std::vector<float> (4410, c.left) };

        if (c.ins == 2)
            input.emplace_back (4410, c.right);

        process (processor, input, { 441 });
        EXPECT_NEAR (processor.getMeterLevelDb(), c.inputDb, 1.0e-3f) << c.ins << " in, " << c.outs << " out";

        // Any non-zero value selects the output, so 7 must act as 1 does. The 4410 samples
        // processed next fill the 882-sample history five times, leaving nothing of the input's
        // level.
        processor.setMeterSourceIsOutput (7);
        process (processor, input, { 441 });
        EXPECT_NEAR (processor.getMeterLevelDb(), c.outputDb, 1.0e-3f) << c.ins << " in, " << c.outs << " out";

        processor.setMeterSourceIsOutput (0);
        EXPECT_EQ (processor.meterSourceIsOutput.load(), 0);
    }
}

// Asleep, the meter falls as it would have: a sound, then exact silence or -150 dBFS noise.
TEST (Zp44AudioProcessorMeter, ReadingsWhileAsleepFollowANeverSleepingMeter)
{
    constexpr int blockSize = 256;
    constexpr double rate = 44100.0;

    for (const auto onOutput : { 0, 1 })
    {
        for (const auto quietAmplitude : { 0.0f, 3.16e-8f })
        {
            Zp44AudioProcessor sleeping, awake;
            // 13230 samples of sound and 66150 of quiet make 310 whole blocks of 256; the loop
            // leaves out the last 20 samples.
            auto sound = makeNoise ((int) (0.3 * rate), 0.5f, 3);
            const auto quiet = makeNoise ((int) (1.5 * rate), quietAmplitude, 4);
            sound.insert (sound.end(), quiet.begin(), quiet.end());
            int blocksAsleep = 0;

            for (auto* processor : { &sleeping, &awake })
            {
                processor->setMeterSourceIsOutput (onOutput);
                prepare (*processor, 2, 2, rate, blockSize);
            }

            for (size_t start = 0; start + blockSize <= sound.size(); start += blockSize)
            {
                const Channels block { { sound.begin() + (long) start, sound.begin() + (long) (start + blockSize) }, { sound.begin() + (long) start, sound.begin() + (long) (start + blockSize) } };
                process (sleeping, block, { blockSize });
                // Repeated before every block, because the quiet part would otherwise put this
                // processor to sleep like its twin and leave nothing to compare against.
                WetDryChainTestAccess::keepAwake (Zp44AudioProcessorTestAccess::chain (awake));
                process (awake, block, { blockSize });
                blocksAsleep += WetDryChainTestAccess::isAsleep (Zp44AudioProcessorTestAccess::chain (sleeping)) ? 1 : 0;
                ASSERT_NEAR (sleeping.getMeterLevelDb(), awake.getMeterLevelDb(), 0.1f) << "on output " << onOutput << ", quiet at " << quietAmplitude << ", sample " << start;
            }

            // Without this the comparison would also pass if the first processor had never slept
            // at all.
            EXPECT_GT (blocksAsleep, 0) << "on output " << onOutput << ", quiet at " << quietAmplitude;
        }
    }
}
