/*
 * Checks what the processor computes: its output against an independently written chain, and its
 * gains, cut-offs, meter and fixed answers against expected values. The signal is convolved with a
 * response, low-passed and scaled by the wet gain, then blended with the dry input according to
 * Mix. Tests that need a settled start set the parameters before prepare, which begins at those
 * values; a test's own response is loaded after prepare and before process. Where two runs are
 * compared, each has its own processor, so no filter or convolver state leaks from one to the
 * other.
 */
#include "ProcessorTestSupport.h"
#include "ReferenceLowPass.h"
#include "Zp44AudioProcessorTestAccess.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>

using namespace processortest;

namespace
{
// At this rate the factor 44100 / rate in the wet gain is 1. Tests that vary the rate use their
// own variable.
constexpr double rate = 44100.0;

struct Layout
{
    int ins, outs;
};

// The chain written out independently: direct-form convolution, direct-form filters, the blend.
Channels referenceChain (const Channels& input, int outs, const std::vector<float>& response, float amountDb, double lowPassHz, float mix)
{
    const auto total = input.front().size();
    // Two separate wet paths exist only with two inputs and two outputs. Every other layout has
    // one, fed by the first input, so with two inputs and one output the second input is not
    // heard.
    const auto stereo = input.size() == 2 && outs == 2;
    // With Amount at -6 dB and 44100 Hz this is 0.5012 x 0.02 = 0.010024.
    const auto wetGain = (44100.0f / (float) rate) * (juce::Decibels::decibelsToGain (amountDb) * 0.02f);

    Channels wet (stereo ? 2 : 1, std::vector<float> (total));

    for (size_t c = 0; c < wet.size(); ++c)
    {
        // One filter per channel, since it carries state from sample to sample.
        ReferenceLowPass lowPass (rate, lowPassHz);

        for (size_t t = 0; t < total; ++t)
        {
            double sum = 0.0;

            // The bound m <= t treats everything before the first sample as silence.
            for (size_t m = 0; m < response.size() && m <= t; ++m)
                sum += (double) response[m] * (double) input[c][t - m];

            wet[c][t] = (float) lowPass.process ((double) (float) sum) * wetGain;
        }
    }

    Channels output ((size_t) outs, std::vector<float> (total));
    const auto e = mix;

    for (size_t t = 0; t < total; ++t)
    {
        // Mix e runs from 0 to 2: 0 gives twice the dry input, 1 gives dry plus wet, 2 gives twice
        // the wet signal.
        output[0][t] = (2.0f - e) * input[0][t] + e * wet[0][t];

        if (outs == 2)
            output[1][t] = stereo ? (2.0f - e) * input[1][t] + e * wet[1][t] : output[0][t];
    }

    return output;
}

// Over the samples from `from` on.
double meanSquare (const std::vector<float>& samples, size_t from)
{
    auto sum = 0.0;

    for (auto i = from; i < samples.size(); ++i)
        sum += (double) samples[i] * (double) samples[i];

    // Needs from below samples.size(); at equality this would be 0 / 0.
    return sum / (double) (samples.size() - from);
}

Channels makeInput (int ins, int numSamples)
{
    Channels input;

    // Each channel passes a different number to makeNoise, so that a mix-up of left and right can
    // show.
    for (int c = 0; c < ins; ++c)
        input.push_back (makeNoise (numSamples, 0.5f, 100 + c));

    return input;
}
} // namespace

class Zp44AudioProcessorChain : public testing::TestWithParam<Layout>
{
};

TEST_P (Zp44AudioProcessorChain, MatchesTheChainWrittenOutForEveryMix)
{
    const auto [ins, outs] = GetParam();
    const auto response = makeTestResponse (150);
    const auto input = makeInput (ins, 6000);

    // Mix in its own units; the host's normalised value is half of it, hence mix / 2 below.
    for (const auto mix : { 0.0f, 1.0f, 2.0f })
    {
        Zp44AudioProcessor processor;
        processor.mixParam->setValueNotifyingHost (mix / 2.0f);
        processor.lowPassParam->setValueNotifyingHost (0.8f);
        prepare (processor, ins, outs, rate, 512);
        Zp44AudioProcessorTestAccess::loadImpulseResponse (processor, response);

        // Uneven blocks, one of a single sample among them, must match a reference that knows no
        // blocks.
        const auto output = process (processor, input, { 512, 100, 1, 333, 64 });
        // Amount is left at its default, normalised 0.9375, which is -96 + 0.9375 x 96 = -6 dB.
        // The cut-off is read back in Hz from the parameter.
        const auto expected = referenceChain (input, outs, response, -6.0f, processor.lowPassParam->get(), mix);

        for (size_t c = 0; c < output.size(); ++c)
            for (size_t t = 0; t < output[c].size(); ++t)
                ASSERT_NEAR (output[c][t], expected[c][t], 1.0e-5f) << "mix " << mix << ", channel " << c << ", sample " << t;
    }
}

TEST_P (Zp44AudioProcessorChain, SettledMixGivesTwiceDryOrDryPlusWetOrTwiceWet)
{
    const auto ins = GetParam().ins;
    const auto outs = GetParam().outs;
    const auto input = makeInput (ins, 8192);
    // Builds a new processor for every mix, so the three outputs differ in nothing but Mix.
    const auto runAt = [&] (float mix)
    {
        Zp44AudioProcessor processor;
        processor.mixParam->setValueNotifyingHost (mix / 2.0f);
        prepare (processor, ins, outs, rate, 512);
        Zp44AudioProcessorTestAccess::loadImpulseResponse (processor, makeTestResponse (150));
        return process (processor, input, { 512 });
    };

    const auto mix0 = runAt (0.0f);
    const auto mix1 = runAt (1.0f);
    const auto mix2 = runAt (2.0f);

    for (size_t c = 0; c < (size_t) outs; ++c)
    {
        // With one input both outputs are compared with that input; with two, each output has its
        // own.
        const auto& dry = input[ins == 2 ? c : 0];

        for (size_t t = 4096; t < 8192; ++t)
        {
            ASSERT_FLOAT_EQ (mix0[c][t], 2.0f * dry[t]) << "channel " << c << ", sample " << t;
            // At mix 2 the output is twice the wet signal, so half of it plus the dry input must
            // be the output at mix 1.
            ASSERT_NEAR (mix1[c][t], dry[t] + mix2[c][t] / 2.0f, 1.0e-5f) << "channel " << c << ", sample " << t;
        }
    }
}

// A preparation starts every value where the host has set it, the first time and after a run at
// other values: the first block is already what an instance settled at those values gives.
TEST (Zp44AudioProcessor, FirstBlockAfterPreparationIsTheSettledBlend)
{
    struct Setting
    {
        float amount, lowPass, mix; // normalised
    };
    const Setting settings[] = { { 0.0f, 1.0f, 0.5f }, { 1.0f, 0.4f, 1.0f }, { 0.9f, 0.7f, 0.0f }, { 0.8f, 0.2f, 0.3f } };
    const auto input = makeInput (2, 512);
    // One second of zeros: long enough for the values to settle, while leaving no sound in the
    // convolvers and filters to spill into the block compared afterwards.
    const auto silence = Channels (2, std::vector<float> ((size_t) rate));
    const auto setAll = [] (Zp44AudioProcessor& processor, const Setting& setting)
    {
        processor.amountParam->setValueNotifyingHost (setting.amount);
        processor.lowPassParam->setValueNotifyingHost (setting.lowPass);
        processor.mixParam->setValueNotifyingHost (setting.mix);
    };

    for (const auto& setting : settings)
    {
        for (const auto preparedBefore : { false, true })
        {
            Zp44AudioProcessor fresh;

            // Moves the instance to other values first, so that the second preparation has old
            // smoothed values to discard.
            if (preparedBefore)
            {
                setAll (fresh, { 0.5f, 0.5f, 0.5f });
                prepare (fresh, 2, 2, rate, 512);
                process (fresh, silence, { 512 });
            }

            // The values must be set before the preparation; set after it, they would be glided to
            // and the first block would differ.
            setAll (fresh, setting);
            prepare (fresh, 2, 2, rate, 512);
            const auto first = process (fresh, input, { 512 });

            Zp44AudioProcessor settled;
            setAll (settled, setting);
            prepare (settled, 2, 2, rate, 512);
            // The reference reaches its values by running rather than by preparation alone, and
            // then gets the same input block.
            process (settled, silence, { 512 });
            const auto expected = process (settled, input, { 512 });

            for (size_t c = 0; c < 2; ++c)
                for (size_t t = 0; t < 512; ++t)
                    ASSERT_NEAR (first[c][t], expected[c][t], 1.0e-6f) << "mix " << setting.mix << ", prepared before " << preparedBefore << ", channel " << c << ", sample " << t;
        }
    }
}

// With no wet signal the output is (2 - e) x dry, which shows the smoothed Mix e itself.
TEST (Zp44AudioProcessor, SmoothedMixSettlesOnTheMixValueAtEveryRate)
{
    for (const auto sampleRate : { 11025.0, 44100.0, 96000.0, 192000.0, 352800.0, 384000.0, 768000.0 })
    {
        for (const auto mix : { 0.0f, 1.0f, 2.0f })
        {
            Zp44AudioProcessor processor;
            processor.mixParam->setValueNotifyingHost (mix / 2.0f);
            prepare (processor, 1, 1, sampleRate, 512);
            // A response of one zero sample silences the wet path, leaving (2 - e) x dry.
            Zp44AudioProcessorTestAccess::loadImpulseResponse (processor, { 0.0f });

            const auto output = process (processor, { std::vector<float> ((size_t) (sampleRate / 10.0), 0.5f) }, { 512 });
            // The input is a constant 0.5, so the output is (2 - e) / 2 and e = 2 - 2 x output: an
            // output of 1 means mix 0, 0.5 means 1 and 0 means 2. The last sample is taken, a
            // tenth of a second in.
            const auto settled = 2.0f - 2.0f * output[0].back();

            EXPECT_NEAR (settled, mix, 1.0e-4f) << "rate " << sampleRate << ", mix " << mix;
        }
    }
}

// Includes two inputs with one output, a layout in which only the first input is used. Cases are
// named after their layout, such as 2in1out.
INSTANTIATE_TEST_SUITE_P (Layouts, Zp44AudioProcessorChain, testing::Values (Layout { 1, 1 }, Layout { 1, 2 }, Layout { 2, 2 }, Layout { 2, 1 }), [] (const auto& testInfo)
                          { return std::to_string (testInfo.param.ins) + "in" + std::to_string (testInfo.param.outs) + "out"; });

TEST (Zp44AudioProcessor, OneInputTwoOutputsCarriesTheBlendOnBothSides)
{
    Zp44AudioProcessor processor;
    prepare (processor, 1, 2, rate, 256);
    Zp44AudioProcessorTestAccess::loadImpulseResponse (processor, makeTestResponse (150));
    const auto output = process (processor, makeInput (1, 3000), { 256 });

    // Exact equality, with no tolerance: the second output carries the very samples of the first.
    EXPECT_EQ (output[1], output[0]);
}

TEST (Zp44AudioProcessor, WetGainFollowsAmountAndSampleRate)
{
    struct Case
    {
        double sampleRate;
        float amountNormalised;
        float expected;
    };

    // The gain at the default Amount. It scales with 44100 / rate, because a response of the same
    // duration has more samples at a higher rate and its convolution sum grows with them: 88200 Hz
    // halves the gain, 11025 Hz multiplies it by four.
    const auto at44100 = 0.02f * juce::Decibels::decibelsToGain (-6.0f);
    const Case cases[] = {
        { 44100.0, 0.9375f, 0.010024f },
        { 88200.0, 0.9375f, at44100 / 2.0f },
        { 11025.0, 0.9375f, at44100 * 4.0f },
        { 44100.0, 1.0f, 0.02f },
        { 44100.0, 0.0f, 0.02f * std::pow (10.0f, -96.0f * 0.05f) },
    };

    for (const auto& c : cases)
    {
        Zp44AudioProcessor processor;
        processor.amountParam->setValueNotifyingHost (c.amountNormalised);
        prepare (processor, 2, 2, c.sampleRate, 512);

        // Read straight after the preparation, with no block processed, so the gain must already
        // be in place by then.
        const auto gain = Zp44AudioProcessorTestAccess::wetGain (processor);
        // The tolerance is relative, because the expected gains reach from about 0.04 down to
        // about 3.2e-7.
        EXPECT_NEAR (gain, c.expected, c.expected * 1.0e-4f) << "rate " << c.sampleRate << ", amount " << c.amountNormalised;
        // The lowest Amount is -96 dB, which lies above the -100 dB that decibelsToGain turns into
        // zero by default, so the wet signal is never switched off entirely.
        EXPECT_GT (gain, 0.0f);
    }
}

TEST (Zp44AudioProcessor, EachParameterChangeSetsTheLowPassTargetAtTheNextBlock)
{
    Zp44AudioProcessor processor;
    prepare (processor, 2, 2, rate, 64);
    const auto silence = Channels (2, std::vector<float> (64));
    // Uses up the change flag that may be raised after the preparation, so the loop starts from a
    // lowered one.
    process (processor, silence, { 64 });
    ASSERT_FALSE (processor.parametersChanged.load());

    // Amount and Mix raise the same flag as LowPass, so a block that follows them must leave the
    // cut-off target at LowPass's current value too.
    const std::pair<juce::AudioProcessorParameter*, float> changes[] = {
        { processor.amountParam, 0.3f }, { processor.lowPassParam, 0.5f }, { processor.mixParam, 0.9f }, { processor.lowPassParam, 0.7f }
    };

    for (const auto& [parameter, value] : changes)
    {
        parameter->setValueNotifyingHost (value);
        EXPECT_TRUE (processor.parametersChanged.load());

        // One block consumes the flag, and the new target is in place once it returns.
        process (processor, silence, { 64 });
        EXPECT_FALSE (processor.parametersChanged.load());

        EXPECT_EQ (Zp44AudioProcessorTestAccess::lowPassTarget (processor), processor.lowPassParam->get());
    }
}
// The cut-off moves from one value to the next on a logarithmic path, within about 30 ms, and
// then sits exactly on the new value.
TEST (Zp44AudioProcessor, LowPassGlidesToANewValueAndSettlesOnIt)
{
    Zp44AudioProcessor processor;
    // Set before the preparation, so the glide below starts from a settled 200 Hz.
    processor.lowPassParam->setValueNotifyingHost (0.394129f); // 200 Hz
    prepare (processor, 2, 2, rate, 64);
    const auto silence = Channels (2, std::vector<float> (64));
    process (processor, silence, { 64 });
    const auto from = Zp44AudioProcessorTestAccess::lowPassCutOff (processor, 0);

    processor.lowPassParam->setValueNotifyingHost (0.697064f); // 2000 Hz
    const auto to = processor.lowPassParam->get();
    auto cutOff = from;

    // 0.03 s is 1323 samples, so this runs 20 blocks of 64, or 1280 samples.
    for (int block = 1; block * 64 <= (int) (0.03 * rate); ++block)
    {
        process (processor, silence, { 64 });
        const auto next = Zp44AudioProcessorTestAccess::lowPassCutOff (processor, 0);
        // Each step may only rise and may not pass the target, which rules out overshoot; both
        // channels must hold the same cut-off, or the stereo image would shift during a glide.
        EXPECT_GE (next, cutOff) << "block " << block;
        EXPECT_LE (next, to) << "block " << block;
        EXPECT_EQ (Zp44AudioProcessorTestAccess::lowPassCutOff (processor, 1), next) << "block " << block;
        cutOff = next;
    }

    // Distance is measured in logarithms, as the path is. From 200 to 2000 Hz, less than 5 % left
    // means a cut-off above 2000 / 10^0.05, about 1783 Hz.
    EXPECT_LT (std::log (to / cutOff), 0.05 * std::log (to / from)) << "after 30 ms";

    process (processor, Channels (2, std::vector<float> ((size_t) (0.3 * rate))), { 64 });
    // Compared exactly: a smoother that only keeps approaching its target would not be enough, it
    // has to land on it.
    EXPECT_EQ (Zp44AudioProcessorTestAccess::lowPassCutOff (processor, 0), to);
    EXPECT_EQ (Zp44AudioProcessorTestAccess::lowPassCutOff (processor, 1), to);
}

// Automation or a restored state may move LowPass between the ends of its range from one block to
// the next; the wet low-pass must move on from where it was, not ring out.
TEST (Zp44AudioProcessor, LowPassJumpingBetweenItsEndsEveryBlockIsAboutAsLoudAsEitherEnd)
{
    constexpr int blockSize = 256;

    for (const auto sampleRate : { 44100.0, 192000.0 })
    {
        const auto input = Channels { makeNoise ((int) sampleRate, 0.25f, 11), makeNoise ((int) sampleRate, 0.25f, 12) };
        // Returns the largest output sample of a one-second run in which the given function picks
        // LowPass for every block.
        const auto loudestWith = [&] (const std::function<float (int block)>& lowPassForBlock)
        {
            Zp44AudioProcessor processor;
            processor.amountParam->setValueNotifyingHost (1.0f);
            // Normalised 1 is Mix 2, so nothing but the wet signal is measured and the dry input
            // cannot hide ringing.
            processor.mixParam->setValueNotifyingHost (1.0f);
            prepare (processor, 2, 2, sampleRate, blockSize);
            auto loudest = 0.0f;
            // Skips the glide from the value in force at the preparation to the first one set
            // here. At 44100 Hz that is 4410 samples, so the first block counted is number 18,
            // starting at sample 4608.
            const auto settledFrom = (int) (0.1 * sampleRate); // the same stretch of every run

            // A last part shorter than a block is left out: 44100 samples give 172 blocks.
            for (int start = 0, block = 0; start + blockSize <= (int) input[0].size(); start += blockSize, ++block)
            {
                processor.lowPassParam->setValueNotifyingHost (lowPassForBlock (block));
                Channels part;

                for (const auto& channel : input)
                    part.emplace_back (channel.begin() + start, channel.begin() + start + blockSize);

                for (const auto& channel : process (processor, part, { blockSize }))
                    for (const auto sample : channel)
                        loudest = start >= settledFrom ? juce::jmax (loudest, std::abs (sample)) : loudest;
            }

            return loudest;
        };

        // The louder of two runs that keep LowPass at its lowest and at its highest value.
        const auto fixed = juce::jmax (loudestWith ([] (int)
                                                    { return 0.0f; }),
                                       loudestWith ([] (int)
                                                    { return 1.0f; }));
        // Alternates between 0 and 1, so a new jump arrives every 256 samples, before a glide of
        // about 30 ms can finish.
        const auto jumping = loudestWith ([] (int block)
                                          { return (float) (block % 2); });
        // Leaves half as much again for the moving filter; one that rings at each jump would
        // exceed it.
        EXPECT_LE (jumping, 1.5f * fixed) << "rate " << sampleRate << ", loudest at either end " << fixed;
    }
}

TEST (Zp44AudioProcessor, ZeroSampleBlockChangesNothing)
{
    const auto input = makeInput (2, 1024);
    const auto run = [&] (bool withEmptyBlock)
    {
        Zp44AudioProcessor processor;
        prepare (processor, 2, 2, rate, 512);
        Zp44AudioProcessorTestAccess::loadImpulseResponse (processor, makeTestResponse (150));
        processor.setMeterSourceIsOutput (1);

        // Processes 512 samples from the given position. The two halves must be called in order on
        // the same processor, as the second depends on the state the first leaves.
        const auto half = [&] (size_t from)
        {
            Channels part;

            for (const auto& channel : input)
                part.emplace_back (channel.begin() + (std::ptrdiff_t) from, channel.begin() + (std::ptrdiff_t) from + 512);

            return process (processor, part, { 512 });
        };

        auto output = half (0);

        if (withEmptyBlock)
        {
            // Two channels without samples, passed directly to processBlock between the halves.
            juce::AudioBuffer<float> empty (2, 0);
            juce::MidiBuffer midi;
            processor.processBlock (empty, midi);
        }

        for (const auto& channel : half (512))
            output.push_back (channel);

        // The meter level joins the output as one more channel, so an empty block that disturbed
        // only the meter would also fail the comparison.
        output.push_back ({ processor.getMeterLevelDb() });
        return output;
    };

    EXPECT_EQ (run (true), run (false));
}

TEST (Zp44AudioProcessor, CutOffAtOrAboveHalfTheRateIsLimitedAndStaysFlat)
{
    for (const auto sampleRate : { 11025.0, 22050.0, 32000.0 })
    {
        // Mix 2 and a one-sample response: the output is the low-passed input times the wet gain.
        const auto processWetOnly = [sampleRate] (const std::vector<float>& input)
        {
            Zp44AudioProcessor processor;
            processor.mixParam->setValueNotifyingHost (1.0f);
            prepare (processor, 1, 1, sampleRate, 512);
            Zp44AudioProcessorTestAccess::loadImpulseResponse (processor, { 1.0f });
            // LowPass is at its default, the top of its range, so the limit applies: 0.49 x 11025
            // = 5402.25 Hz, just below half the rate.
            EXPECT_EQ (Zp44AudioProcessorTestAccess::lowPassCutOff (processor, 0), 0.49 * sampleRate);
            return process (processor, { input }, { 512 })[0];
        };

        const auto gainAt = [&] (double frequency)
        {
            std::vector<float> sine ((size_t) sampleRate);

            for (size_t i = 0; i < sine.size(); ++i)
                sine[i] = 0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * (double) i / sampleRate);

            // Ratio of effective values, taken over the second half of a one-second sine so that
            // the filter's start does not count. Every call runs on a new processor.
            return std::sqrt (meanSquare (processWetOnly (sine), sine.size() / 2) / meanSquare (sine, sine.size() / 2));
        };

        // A low frequency serves as reference, so the wet gain, which is part of every measured
        // gain, cancels out.
        const auto passBand = gainAt (0.01 * sampleRate);

        for (const auto fraction : { 0.1, 0.2, 0.3, 0.4 })
            EXPECT_NEAR (juce::Decibels::gainToDecibels (gainAt (fraction * sampleRate) / passBand), 0.0, 0.1) << "rate " << sampleRate << ", frequency " << fraction << " x rate";

        // The wet signal is scaled by at most about 2 x 0.04 = 0.08 here, at 11025 Hz, so a sample
        // near 4 would mean a filter that builds up instead of settling.
        for (const auto sample : processWetOnly (makeNoise ((int) sampleRate, 1.0f, 3)))
            ASSERT_TRUE (std::isfinite (sample) && std::abs (sample) < 4.0f) << "rate " << sampleRate;
    }
}

TEST (Zp44AudioProcessor, NonFiniteInputSamplesCountAsSilence)
{
    auto input = makeInput (2, 2048);
    auto zeroed = input;

    // Falls in the first three blocks of 512, with two neighbours at 600 and 601. The fourth block
    // holds only ordinary samples and shows whether anything lingers.
    for (const auto t : { 10, 600, 601, 1500 })
    {
        input[0][(size_t) t] = std::numeric_limits<float>::quiet_NaN();
        // The second channel gets positive infinity at the even positions and negative infinity at
        // 601.
        input[1][(size_t) t] = t % 2 == 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
        zeroed[0][(size_t) t] = zeroed[1][(size_t) t] = 0.0f;
    }

    const auto run = [] (const Channels& signal)
    {
        Zp44AudioProcessor processor;
        prepare (processor, 2, 2, rate, 512);
        Zp44AudioProcessorTestAccess::loadImpulseResponse (processor, makeTestResponse (150));
        processor.setMeterSourceIsOutput (1);
        auto output = process (processor, signal, { 512 });
        output.push_back ({ processor.getMeterLevelDb() });
        return output;
    };

    // Exact comparison, meter included. A NaN that reached either output would fail it as well,
    // since NaN is not equal even to itself.
    EXPECT_EQ (run (input), run (zeroed));
}

TEST (Zp44AudioProcessor, IdentityAndFixedAnswers)
{
    Zp44AudioProcessor processor;

    EXPECT_EQ (processor.getName(), "ZP44");
    // The tail covers the longest embedded response, 4735 samples at 44100 Hz.
    EXPECT_GE (processor.getTailLengthSeconds(), 4735.0 / 44100.0);
    // 4735 / 44100 is about 0.1074 s, so the reported tail may exceed the response by less than 3
    // ms.
    EXPECT_LT (processor.getTailLengthSeconds(), 0.11);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.hasEditor());
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "");
    EXPECT_EQ (processor.getLatencySamples(), 0);
    EXPECT_FALSE (processor.supportsDoublePrecisionProcessing());

    const auto& parameters = processor.getParameters();
    ASSERT_EQ (parameters.size(), 3);
    // The order is part of what is fixed, because a parameter's index follows from it.
    EXPECT_EQ (parameters[0], processor.amountParam);
    EXPECT_EQ (parameters[1], processor.lowPassParam);
    EXPECT_EQ (parameters[2], processor.mixParam);

    const char* names[] = { "Amount", "LowPass", "Mix" };
    const char* labels[] = { "dB", "Hz", "%" };
    const char* ids[] = { "AMOUNT", "LP", "MIX" };
    // Normalised values: -6 dB for Amount, the top of the range for LowPass, and Mix 1, which is
    // dry plus wet.
    const float defaults[] = { 0.9375f, 1.0f, 0.5f };

    for (int i = 0; i < 3; ++i)
    {
        auto* parameter = dynamic_cast<CustomAudioParameterGeneral*> (parameters[i]);
        ASSERT_NE (parameter, nullptr);
        EXPECT_EQ (parameter->getName (100), names[i]);
        EXPECT_EQ (parameter->getLabel(), labels[i]);
        EXPECT_EQ (parameter->paramID, ids[i]);
        EXPECT_EQ (parameter->getValue(), defaults[i]);
        EXPECT_EQ (parameter->getDefaultValue(), defaults[i]);
        EXPECT_EQ (parameter->getParameterIndex(), i);
    }
}

TEST (Zp44AudioProcessor, SampleRatesOutsideTheAcceptedRangeAreRefused)
{
    // Zero, negative, far too high and the two non-finite kinds; NaN fails every ordered
    // comparison, so a range check has to be written to reject it.
    for (const auto bad : { 0.0, -44100.0, 1.0e9, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
    {
        Zp44AudioProcessor processor;
        // A valid preparation first, so there is a state that the refused one could damage.
        prepare (processor, 2, 2, 48000.0, 512);
        const auto before = Zp44AudioProcessorTestAccess::lowPassCutOff (processor, 0);

        prepare (processor, 2, 2, bad, 512);
        // Changed after the refused preparation: the cut-off must stay where it was even though
        // blocks are processed with a new LowPass value waiting.
        processor.lowPassParam->setValueNotifyingHost (0.3f);
        const auto output = process (processor, makeInput (2, 2048), { 512 });

        // 960 samples are 20 ms at 48000 Hz, the length set by the accepted preparation.
        EXPECT_EQ (Zp44AudioProcessorTestAccess::meterLength (processor), 960) << "rate " << bad;
        EXPECT_EQ (Zp44AudioProcessorTestAccess::lowPassCutOff (processor, 0), before) << "rate " << bad;

        for (const auto& channel : output)
            for (const auto sample : channel)
                ASSERT_TRUE (std::isfinite (sample)) << "rate " << bad;
    }
}
