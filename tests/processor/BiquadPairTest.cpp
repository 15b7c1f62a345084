/*
 * Checks a filter section that runs two channels in the two lowest lanes of one SSE vector. The
 * first test compares each lane, bit for bit, with a juce::IIRFilter of its own; the second checks
 * which lanes a state write replaces. A caller takes a copy of the state with getState, lets step
 * advance that copy and hands it back with setState, so a block's progress is lost unless it is
 * written back.
 */
#include "BiquadPair.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<float> makeSignal (int numSamples, juce::int64 seed)
{
    juce::Random random (seed);
    std::vector<float> samples ((size_t) numSamples);

    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = i < 3000 ? 2.0f * random.nextFloat() - 1.0f : 0.0f; // then a tail that decays towards the flush threshold

    return samples;
}

float lane (__m128 vector, int index)
{
    alignas (16) float lanes[4];
    // _mm_store_ps needs a 16-byte aligned target, and it puts the first argument of _mm_setr_ps
    // at index 0.
    _mm_store_ps (lanes, vector);
    return lanes[index];
}
} // namespace

// juce::IIRFilter is the reference: each lane must give the same bits, block after block.
TEST (BiquadPair, EachLaneComputesExactlyWhatJuceIirFilterComputes)
{
    // Within a pair the lanes get different coefficients, so a lane that used its neighbour's
    // would fail. 5402.25 Hz is 0.49 x 11025 Hz, close to half the sample rate.
    const juce::IIRCoefficients coefficients[][2] = {
        { juce::IIRCoefficients::makeLowPass (44100.0, 1000.0), juce::IIRCoefficients::makeLowPass (44100.0, 100.0) },
        { juce::IIRCoefficients::makeLowPass (11025.0, 5402.25), juce::IIRCoefficients::makeLowPass (192000.0, 20000.0) },
    };

    for (const auto& pair : coefficients)
    {
        const std::vector<float> input[] = { makeSignal (20000, 21), makeSignal (20000, 22) };
        std::vector<float> expected[] = { input[0], input[1] };
        juce::IIRFilter references[2];
        BiquadPair sections;

        for (int c = 0; c < 2; ++c)
        {
            references[c].setCoefficients (pair[c]);
            sections.setCoefficients (c, pair[c]);
        }

        for (size_t start = 0; start < input[0].size(); start += 500)
        {
            for (int c = 0; c < 2; ++c)
                references[c].processSamples (expected[c].data() + start, 500);

            auto state = sections.getState();

            // 20000 samples make exactly 40 blocks of 500, so the index never passes the end.
            for (size_t i = start; i < start + 500; ++i)
            {
                const auto out = sections.step (_mm_setr_ps (input[0][i], input[1][i], 0.0f, 0.0f), state);
                ASSERT_EQ (lane (out, 0), expected[0][i]) << "sample " << i;
                ASSERT_EQ (lane (out, 1), expected[1][i]) << "sample " << i;
            }

            sections.setState (state, true);
            // juce::IIRFilter snaps tiny state values to zero as processSamples ends. Flushing at
            // the same block boundary keeps the decaying tail bit-identical.
            sections.flushState();
        }

        for (int c = 0; c < 2; ++c)
            for (int k = 0; k < 5; ++k)
                EXPECT_EQ (sections.getCoefficients (c).coefficients[k], pair[c].coefficients[k]);
    }
}

TEST (BiquadPair, SettingOnlyChannelZerosStateKeepsTheOther)
{
    BiquadPair sections;
    sections.setCoefficients (0, juce::IIRCoefficients::makeLowPass (44100.0, 1000.0));
    sections.setCoefficients (1, juce::IIRCoefficients::makeLowPass (44100.0, 1000.0));

    auto state = sections.getState();
    sections.step (_mm_set1_ps (1.0f), state);
    sections.setState (state, true);

    auto monoState = sections.getState();
    // Stepping the copy with the opposite sign moves both lanes away from the stored state, so the
    // checks below can tell a kept lane from an overwritten one.
    sections.step (_mm_set1_ps (-1.0f), monoState);
    sections.setState (monoState, false);

    EXPECT_EQ (lane (sections.getState().v1, 0), lane (monoState.v1, 0));
    EXPECT_EQ (lane (sections.getState().v1, 1), lane (state.v1, 1));
    EXPECT_EQ (lane (sections.getState().v2, 1), lane (state.v2, 1));
}
