#include "LowPassPair.h"
#include "PortableChainVectors.h"
#include "ReferenceLowPass.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
using V = ChainVectors;

// Every form keeps its two lanes as two doubles in order.
double lane (V::Doubles values, int index)
{
    double lanes[2];
    static_assert (sizeof (values) == sizeof (lanes));
    std::memcpy (lanes, &values, sizeof (lanes));
    return lanes[index];
}

std::vector<float> makeNoise (int numSamples, juce::int64 seed)
{
    juce::Random random (seed);
    std::vector<float> samples ((size_t) numSamples);

    for (auto& sample : samples)
        sample = 2.0f * random.nextFloat() - 1.0f;

    return samples;
}

struct Setting
{
    double sampleRate, cutOffHz;
};

/** Runs one lane over the input in blocks the way the processor does: the state is taken,
    stepped, handed back and flushed once per block. */
template <typename Vectors>
std::vector<float> runLane (LowPassPairOf<Vectors>& filters, const std::vector<float>& input, int channel, int blockSize)
{
    const auto silence = 0.0f;
    std::vector<float> output (input.size());

    for (size_t start = 0; start < input.size(); start += (size_t) blockSize)
    {
        auto state = filters.getState();

        for (size_t i = start; i < std::min (input.size(), start + (size_t) blockSize); ++i)
        {
            const auto in = channel == 0 ? Vectors::loadPair (&input[i], &silence) : Vectors::loadPair (&silence, &input[i]);
            const auto out = filters.step (in, state);
            output[i] = channel == 0 ? Vectors::left (out) : Vectors::right (out);
        }

        filters.setState (state, true);
        filters.flushState();
    }

    return output;
}
} // namespace

// Noise, then a constant: each lane must follow the bilinear transform's Butterworth sample by
// sample and settle on the constant exactly, also where single-precision coefficients of a 10 Hz
// cut-off drift by decibels (192 kHz) or put a pole at 0 Hz (384 kHz and up).
TEST (LowPassPair, EachLaneIsTheButterworthAndPassesZeroHertzAtUnity)
{
    const Setting settings[] = { { 44100.0, 1000.0 }, { 44100.0, 10.0 }, { 11025.0, 5402.25 }, { 1000.0, 490.0 }, { 192000.0, 20000.0 }, { 192000.0, 10.0 }, { 384000.0, 10.0 }, { 768000.0, 20.0 }, { 768000.0, 10.0 } };

    for (const auto& [sampleRate, cutOffHz] : settings)
    {
        // 10 Hz at 768 kHz takes about 240 000 samples to settle within 1e-6.
        auto input = makeNoise (420000, 21);
        std::fill (input.begin() + 20000, input.end(), 0.5f);

        for (const auto channel : { 0, 1 })
        {
            LowPassPair filters;
            filters.setCutOff (channel, sampleRate, cutOffHz);
            filters.setCutOff (1 - channel, 44100.0, 100.0);
            const auto output = runLane (filters, input, channel, 500);
            ReferenceLowPass reference (sampleRate, cutOffHz);

            for (size_t i = 0; i < input.size(); ++i)
                ASSERT_NEAR (output[i], reference.process (input[i]), 1.0e-6) << sampleRate << " Hz, cut-off " << cutOffHz << ", channel " << channel << ", sample " << i;

            EXPECT_NEAR (output.back(), 0.5f, 1.0e-6f) << sampleRate << " Hz, cut-off " << cutOffHz;
            EXPECT_EQ (filters.getCutOff (channel), cutOffHz);
        }
    }
}

// A cut-off may jump between the ends of its range from one block to the next (automation, a
// restored state). The new filter starts from the integrators' memories, which stay within a few
// times the signal: on these +-1 inputs the loudest output after any of the jumps is 3.0 (44.1 kHz,
// down from the 0.49 x rate ceiling, where the memories are largest); a direct-form state carried
// into the new coefficients gives 30 to 980 here.
TEST (LowPassPair, CutOffJumpsBetweenBlocksStayWithinTheSignalsReach)
{
    const double jumps[][2] = { { 20000.0, 10.0 }, { 10.0, 20000.0 }, { 21609.0, 10.0 }, { 1000.0, 10.0 }, { 20000.0, 100.0 } };
    std::vector<float> square (20000);

    for (size_t i = 0; i < square.size(); ++i)
        square[i] = (i / 50) % 2 == 0 ? 1.0f : -1.0f;

    for (const auto sampleRate : { 44100.0, 192000.0, 768000.0 })
    {
        for (const auto& input : { makeNoise (20000, 5), square })
        {
            for (const auto& [from, to] : jumps)
            {
                LowPassPair filters;
                filters.setCutOff (0, sampleRate, juce::jmin (from, 0.49 * sampleRate));
                auto output = runLane (filters, { input.begin(), input.begin() + 10000 }, 0, 500);
                filters.setCutOff (0, sampleRate, juce::jmin (to, 0.49 * sampleRate));
                const auto after = runLane (filters, { input.begin() + 10000, input.end() }, 0, 500);

                for (size_t i = 0; i < after.size(); ++i)
                    ASSERT_LE (std::abs (after[i]), 4.0f) << sampleRate << " Hz, " << from << " -> " << to << " Hz, sample " << i << " after the jump";
            }
        }
    }
}

TEST (LowPassPair, CutOffChangingEveryBlockStaysWithinTheSignalsReach)
{
    juce::Random random (3);
    LowPassPair filters;

    for (int block = 0; block < 4000; ++block)
    {
        filters.setCutOff (0, 44100.0, juce::jmin (10.0 * std::pow (2000.0, random.nextDouble()), 0.49 * 44100.0));

        for (const auto sample : runLane (filters, makeNoise (64, block), 0, 64))
            ASSERT_LE (std::abs (sample), 4.0f) << "block " << block;
    }
}

// The other lane carried no signal: what it held before must not ring once it carries some again.
TEST (LowPassPair, SettingOnlyChannelZerosStateEmptiesTheOther)
{
    LowPassPair filters;
    filters.setCutOff (0, 44100.0, 1000.0);
    filters.setCutOff (1, 44100.0, 1000.0);

    auto state = filters.getState();
    filters.step (V::floats (1.0f), state);
    filters.setState (state, true);

    auto monoState = filters.getState();
    filters.step (V::floats (-1.0f), monoState);
    filters.setState (monoState, false);

    EXPECT_EQ (lane (filters.getState().low, 0), lane (monoState.low, 0));
    EXPECT_EQ (lane (filters.getState().band, 0), lane (monoState.band, 0));
    ASSERT_NE (lane (state.low, 1), 0.0);
    EXPECT_EQ (lane (filters.getState().low, 1), 0.0);
    EXPECT_EQ (lane (filters.getState().band, 1), 0.0);
}

// The filters of this architecture's vector form against the portable form: the same bits from
// both lanes, through cut-off changes, the flush of tails below 1e-8 and a state handed to one lane.
TEST (LowPassPair, VectorFormAgreesWithThePortableFormBitForBit)
{
    LowPassPair filters;
    LowPassPairOf<PortableChainVectors> portable;
    const auto input = makeNoise (6000, 8);
    std::vector<float> output, expected;

    for (int block = 0; block < 12; ++block)
    {
        const auto sampleRate = block % 3 == 0 ? 44100.0 : 192000.0;
        const auto cutOffHz = 20.0 * std::pow (800.0, (double) block / 11.0);
        const auto channel = block % 2;
        filters.setCutOff (channel, sampleRate, cutOffHz);
        portable.setCutOff (channel, sampleRate, cutOffHz);
        const std::vector<float> part (input.begin() + block * 500, input.begin() + (block + 1) * 500);
        // A block of silence lets the tails fall below the flush.
        const std::vector<float> quiet = block % 4 == 3 ? std::vector<float> (part.size()) : part;

        for (const auto lane : { 0, 1 })
        {
            const auto ours = runLane (filters, quiet, lane, 61);
            const auto reference = runLane (portable, quiet, lane, 61);
            output.insert (output.end(), ours.begin(), ours.end());
            expected.insert (expected.end(), reference.begin(), reference.end());
        }

        if (block == 7)
        {
            filters.setState (filters.getState(), false);
            portable.setState (portable.getState(), false);
        }

        ASSERT_EQ (filters.getLargestState(), portable.getLargestState()) << "block " << block;
    }

    ASSERT_EQ (output.size(), expected.size());
    EXPECT_EQ (std::memcmp (output.data(), expected.data(), output.size() * sizeof (float)), 0);
}
