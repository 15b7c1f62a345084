#include "ProcessorTestSupport.h"
#include "SleepGate.h"

#include <gtest/gtest.h>

#include <cstring>
#include <tuple>

using namespace processortest;

namespace
{
constexpr int responseLength = 300;

// Filters that hold a little of a quiet sample.
LowPassPair holdingFilters()
{
    LowPassPair filters;
    filters.setCutOffs (44100.0, 1000.0);
    auto state = filters.getState();
    const float sample = 1.0e-6f;
    filters.step (ChainVectors::loadPair (&sample, &sample), state);
    filters.setState (state, true);
    return filters;
}
} // namespace

// Counted in samples across blocks of any length: the block after more quiet samples than the
// response sleeps, a louder one starts the count again.
TEST (SleepGate, SleepsOnlyOnceTheQuietHasOutlastedTheResponse)
{
    SleepGate gate;
    gate.prepare (1.0);
    gate.restart (responseLength);
    const LowPassPair silentFilters;

    const std::tuple<int, bool, bool> blocks[] = { { 200, true, false }, { 99, true, false }, { 1, true, false }, { 1, true, true }, { 0, true, true }, { 512, true, true }, { 3, false, false }, { 300, true, false }, { 1, true, true } };
    int index = 0;

    for (const auto& [numSamples, quiet, sleeps] : blocks)
        EXPECT_EQ (gate.sleepsThrough (numSamples, quiet, true, silentFilters), sleeps) << "block " << index++;
}

// The filters' memory is judged at the largest wet gain a block may bring, so a gain raised
// during the sleep wakes no louder memory than the bound allows.
TEST (SleepGate, StaysAwakeWhileAValueMovesOrTheFiltersHoldMoreThanTheLargestGainAllows)
{
    const auto filters = holdingFilters();
    ASSERT_GT (filters.getLargestState(), 0.0);

    for (const auto& [largestGain, still, sleeps] : { std::tuple { 1.0e-6, true, true }, { 1.0e-6, false, false }, { 1.0e6, true, false }, { 0.0, true, true } })
    {
        SleepGate gate;
        gate.prepare (largestGain);
        gate.restart (responseLength);
        gate.sleepsThrough (responseLength, true, still, filters);
        EXPECT_EQ (gate.sleepsThrough (64, true, still, filters), sleeps) << "largest gain " << largestGain << (still ? ", still" : ", moving");
    }
}

TEST (SleepGate, FallingAsleepClearsTheFiltersAndWakingOrANewResponseEndsTheSleep)
{
    SleepGate gate;
    auto filters = holdingFilters();
    FFTConvolver convolverL, convolverR;
    juce::AudioBuffer<float> scratch (2, 512);
    EXPECT_FALSE (gate.isAsleep());

    gate.sleep (filters, 64);
    EXPECT_TRUE (gate.isAsleep());
    EXPECT_EQ (filters.getLargestState(), 0.0);

    gate.wake (convolverL, convolverR, scratch);
    EXPECT_FALSE (gate.isAsleep());

    gate.sleep (filters, 1);
    gate.restart (responseLength);
    EXPECT_FALSE (gate.isAsleep()) << "a new response starts from silence";
}

// However long the sleep, the woken convolvers give a never-sleeping pair's output bit for bit:
// both hold only silence, and the zeros fed on waking put their partitions where the other's are.
TEST (SleepGate, WakingPutsTheConvolversBackInStepWithNeverSleepingOnes)
{
    const auto response = makeTestResponse (responseLength);
    const auto signal = makeNoise (2000, 0.5f, 9);
    const std::vector<float> zeros (10000);

    for (const int skipped : { 1, 63, 64, 65, 1000, 4097, 10000 })
    {
        FFTConvolver awakeL, awakeR, wokenL, wokenR;

        for (auto* convolver : { &awakeL, &awakeR, &wokenL, &wokenR })
            convolver->init (64, response.data(), response.size());

        std::vector<float> scratchOut (zeros.size());
        awakeL.process (zeros.data(), scratchOut.data(), (size_t) skipped);
        awakeR.process (zeros.data(), scratchOut.data(), (size_t) skipped);

        SleepGate gate;
        gate.restart (responseLength);
        LowPassPair filters;
        juce::AudioBuffer<float> scratch (2, 512);
        gate.sleep (filters, skipped / 2);
        gate.sleep (filters, skipped - skipped / 2);
        gate.wake (wokenL, wokenR, scratch);

        for (auto [awake, woken] : { std::pair { &awakeL, &wokenL }, { &awakeR, &wokenR } })
        {
            std::vector<float> expected (signal.size()), output (signal.size());

            for (size_t start = 0; start < signal.size(); start += 61)
            {
                const auto length = std::min<size_t> (61, signal.size() - start);
                awake->process (signal.data() + start, expected.data() + start, length);
                woken->process (signal.data() + start, output.data() + start, length);
            }

            EXPECT_EQ (std::memcmp (output.data(), expected.data(), output.size() * sizeof (float)), 0) << "after " << skipped << " skipped samples";
        }
    }
}
