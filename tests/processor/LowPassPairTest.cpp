#include "LowPassPair.h"
#include "ReferenceLowPass.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
float lane (__m128 vector, int index)
{
    alignas (16) float lanes[4];
    _mm_store_ps (lanes, vector);
    return lanes[index];
}

double lane (__m128d vector, int index)
{
    alignas (16) double lanes[2];
    _mm_store_pd (lanes, vector);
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
std::vector<float> runLane (LowPassPair& filters, const std::vector<float>& input, int channel, int blockSize)
{
    std::vector<float> output (input.size());

    for (size_t start = 0; start < input.size(); start += (size_t) blockSize)
    {
        auto state = filters.getState();

        for (size_t i = start; i < std::min (input.size(), start + (size_t) blockSize); ++i)
        {
            const auto in = channel == 0 ? _mm_setr_ps (input[i], 0.0f, 0.0f, 0.0f) : _mm_setr_ps (0.0f, input[i], 0.0f, 0.0f);
            output[i] = lane (filters.step (in, state), channel);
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
    filters.step (_mm_set1_ps (1.0f), state);
    filters.setState (state, true);

    auto monoState = filters.getState();
    filters.step (_mm_set1_ps (-1.0f), monoState);
    filters.setState (monoState, false);

    EXPECT_EQ (lane (filters.getState().low, 0), lane (monoState.low, 0));
    EXPECT_EQ (lane (filters.getState().band, 0), lane (monoState.band, 0));
    ASSERT_NE (lane (state.low, 1), 0.0);
    EXPECT_EQ (lane (filters.getState().low, 1), 0.0);
    EXPECT_EQ (lane (filters.getState().band, 1), 0.0);
}
