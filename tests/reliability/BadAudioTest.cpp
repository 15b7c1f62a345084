#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

using namespace processortest;

namespace
{
constexpr double sampleRate = 44100.0;
constexpr int blockSize = 256;
constexpr int badBlock = 8;

// The embedded response rings for 107.4 ms; a host's damage to the wet path must be gone by then.
constexpr int responseSamples = (int) (0.1074 * sampleRate) + 1;

struct Layout
{
    int ins, outs;
};

constexpr Layout layouts[] = { { 1, 1 }, { 1, 2 }, { 2, 2 } };

/** What the host gets back: the output channels and the meter's reading after every block. */
struct Run
{
    Channels output;
    std::vector<float> meterDb;
};

Run runBlocks (const Layout& layout, int meterSource, const Channels& input)
{
    Zp44AudioProcessor processor;
    prepare (processor, layout.ins, layout.outs, sampleRate, blockSize);
    processor.setMeterSourceIsOutput (meterSource);

    const auto total = (int) input.front().size();
    Run run { Channels ((size_t) layout.outs, std::vector<float> ((size_t) total)), {} };
    juce::AudioBuffer<float> buffer (juce::jmax (layout.ins, layout.outs), blockSize);
    juce::MidiBuffer midi;

    for (int start = 0; start < total; start += blockSize)
    {
        buffer.clear();

        for (int c = 0; c < layout.ins; ++c)
            buffer.copyFrom (c, 0, input[(size_t) c].data() + start, blockSize);

        processor.processBlock (buffer, midi);

        for (int c = 0; c < layout.outs; ++c)
            std::copy (buffer.getReadPointer (c), buffer.getReadPointer (c) + blockSize, run.output[(size_t) c].begin() + start);

        run.meterDb.push_back (processor.getMeterLevelDb());
    }

    return run;
}

Channels makeInput (int ins, int numBlocks)
{
    Channels input;

    for (int c = 0; c < ins; ++c)
        input.push_back (makeNoise (numBlocks * blockSize, 0.5f, 3 + c));

    return input;
}

/** The input with the given samples written over one block, in every channel or in every
    third sample of it. */
Channels spoil (Channels input, const std::vector<float>& values, bool everyThirdSample)
{
    for (auto& channel : input)
        for (int i = 0; i < blockSize; ++i)
            if (! everyThirdSample || i % 3 == 0)
                channel[(size_t) (badBlock * blockSize + i)] = values[(size_t) i % values.size()];

    return input;
}

/** Samples after the spoiled block until the output is finite and stays within tolerance of the
    reference's; -1 if it never gets there. */
int samplesUntilRecovered (const Channels& output, const Channels& reference, float tolerance)
{
    const auto from = (size_t) ((badBlock + 1) * blockSize);
    auto lastBad = from - 1;

    for (size_t c = 0; c < output.size(); ++c)
        for (auto i = from; i < output[c].size(); ++i)
            if (! std::isfinite (output[c][i]) || std::abs (output[c][i] - reference[c][i]) > tolerance)
                lastBad = std::max (lastBad, i);

    if (lastBad + 1 >= output.front().size())
        return -1;

    return (int) (lastBad + 1 - from);
}

std::string describe (const Layout& layout, int meterSource, const char* name)
{
    return std::string (name) + ", " + std::to_string (layout.ins) + " in " + std::to_string (layout.outs) + " out, meter on " + (meterSource != 0 ? "output" : "input");
}
} // namespace

TEST (BadAudio, NonFiniteSamplesActAsSilenceFromTheFirstSample)
{
    constexpr auto nan = std::numeric_limits<float>::quiet_NaN();
    constexpr auto inf = std::numeric_limits<float>::infinity();

    struct Case
    {
        const char* name;
        std::vector<float> values;
        bool everyThirdSample;
    };

    const Case cases[] = {
        { "NaN block", { nan }, false },
        { "+inf block", { inf }, false },
        { "-inf block", { -inf }, false },
        { "NaN, inf and -inf among the samples", { nan, inf, -inf, -nan }, true },
    };

    for (const auto& layout : layouts)
    {
        for (const auto meterSource : { 0, 1 })
        {
            const auto clean = makeInput (layout.ins, 40);
            const auto reference = runBlocks (layout, meterSource, clean);

            for (const auto& c : cases)
            {
                const auto context = describe (layout, meterSource, c.name);
                const auto bad = runBlocks (layout, meterSource, spoil (clean, c.values, c.everyThirdSample));
                const auto silenced = runBlocks (layout, meterSource, spoil (clean, { 0.0f }, c.everyThirdSample));

                // Bit for bit what silence in their place gives, so nothing of them reaches the
                // filters', the smoother's or the convolvers' state: recovery takes 0 samples.
                ASSERT_EQ (bad.output, silenced.output) << context;
                EXPECT_EQ (bad.meterDb, silenced.meterDb) << context;
                EXPECT_EQ (samplesUntilRecovered (bad.output, silenced.output, 0.0f), 0) << context;

                for (size_t block = 0; block < bad.meterDb.size(); ++block)
                    ASSERT_TRUE (std::isfinite (bad.meterDb[block])) << context << ", block " << block;

                // Once the response has rung out the clean and the damaged runs are the same again.
                const auto settled = (size_t) ((badBlock + 1) * blockSize + responseSamples);

                for (size_t ch = 0; ch < bad.output.size(); ++ch)
                    for (auto i = settled; i < bad.output[ch].size(); ++i)
                        ASSERT_NEAR (bad.output[ch][i], reference.output[ch][i], 1.0e-5f) << context << ", channel " << ch << ", sample " << i;
            }
        }
    }

    std::printf ("Recovery after NaN or infinite input: 0 samples (they count as silence)\n");
}

TEST (BadAudio, LargestFiniteSamplesRecoverWithinTheResponse)
{
    // Finite but at the edge of the float range: the wet path's sums overflow, so for one response
    // length the output may be infinite or NaN, and as long again as the convolver's longest
    // partition, whose spectrum holds the block until that partition has passed it. After that the
    // output and the meter must be the clean run's again, whichever source the meter follows.
    constexpr int longestPartition = 512;
    constexpr auto largest = std::numeric_limits<float>::max();
    constexpr int numBlocks = 6 * (int) sampleRate / blockSize;

    for (const auto& layout : layouts)
    {
        for (const auto meterSource : { 0, 1 })
        {
            const auto context = describe (layout, meterSource, "full-range block");
            const auto clean = makeInput (layout.ins, numBlocks);
            const auto reference = runBlocks (layout, meterSource, clean);
            const auto bad = runBlocks (layout, meterSource, spoil (clean, { largest, -largest }, false));

            const auto recovery = samplesUntilRecovered (bad.output, reference.output, 1.0e-5f);
            EXPECT_GE (recovery, 0) << context;
            EXPECT_LE (recovery, responseSamples + longestPartition + blockSize) << context;
            std::printf ("Recovery after a block of +-FLT_MAX (%s): %d samples\n", context.c_str(), recovery);

            // The meter's release falls 20 dB in about 110 ms, so from +770 dB it needs about 4.3 s.
            const auto lastBlock = bad.meterDb.size() - 1;
            EXPECT_TRUE (std::isfinite (bad.meterDb[lastBlock])) << context;
            EXPECT_NEAR (bad.meterDb[lastBlock], reference.meterDb[lastBlock], 0.01f) << context;
        }
    }
}
