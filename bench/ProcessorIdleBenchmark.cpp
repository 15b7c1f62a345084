#include "CostPerAudioSecond.h"
#include "StereoInstance.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

// processBlock's cost while an instance has little to do, next to one playing: fed exact silence,
// fed noise at -150 dBFS, bypassed by the host with sound; the block that wakes a sleeping
// instance; and a session of 64 instances of which most are silent. Stereo, the embedded
// response, Mix, Amount and LowPass at their defaults, the meter on the output.

namespace
{
enum class Feed
{
    playing, // noise at -20 dBFS
    silence,
    quietNoise, // noise at -150 dBFS
    bypassed // playing, with the host's bypass on
};

// One second of the feed, played round and round.
std::vector<float> makeFeed (Feed feed, double sampleRate, juce::int64 seed)
{
    juce::Random random (seed);
    std::vector<float> samples ((size_t) sampleRate);
    const auto amplitude = feed == Feed::silence ? 0.0f : feed == Feed::quietNoise ? 3.16e-8f
                                                                                   : 0.1f;

    for (auto& sample : samples)
        sample = amplitude * (2.0f * random.nextFloat() - 1.0f);

    return samples;
}

struct Instance
{
    Instance (double rate, int block, Feed instanceFeed, juce::int64 seed)
        : feed (instanceFeed), samples (makeFeed (feed, rate, seed)), stereo (rate, block)
    {
        stereo.processor.setMeterSourceIsOutput (1);

        // Half a second first, so a quiet instance is asleep when the timing starts.
        for (int i = 0; i < (int) rate / 2; i += block)
            processBlock();
    }

    void processBlock()
    {
        if (position + stereo.blockSize > (int) samples.size())
            position = 0;

        stereo.process (samples.data() + position, feed == Feed::bypassed);
        position += stereo.blockSize;
    }

    const Feed feed;
    const std::vector<float> samples;
    StereoInstance stereo;
    int position = 0;
};

void ProcessorFeed (benchmark::State& state, Feed feed)
{
    const auto rate = (double) state.range (0);
    Instance instance (rate, (int) state.range (1), feed, 1);

    for (auto _ : state)
        instance.processBlock();

    reportCostPerAudioSecond (state, instance.stereo.blockSeconds());
}

// Each iteration times one loud block; a quarter of a second between them, left out of the timing,
// puts a waking instance back to sleep and keeps a steady one playing, so both carry the same
// cost of pausing the timer.
void ProcessorOneBlock (benchmark::State& state, bool waking)
{
    const auto rate = (double) state.range (0);
    const auto blockSize = (int) state.range (1);
    Instance instance (rate, blockSize, waking ? Feed::silence : Feed::playing, 1);
    const auto loud = makeFeed (Feed::playing, rate, 2);

    for (auto _ : state)
    {
        instance.stereo.process (loud.data());

        state.PauseTiming();

        for (int i = 0; i < (int) rate / 4; i += blockSize)
            instance.processBlock();

        state.ResumeTiming();
    }

    reportCostPerAudioSecond (state, instance.stereo.blockSeconds());
}

// 64 stereo instances at 48000 Hz in blocks of 128, range(0) of them silent, the rest playing.
void ProcessorSession (benchmark::State& state)
{
    constexpr double rate = 48000.0;
    constexpr int blockSize = 128;
    std::vector<std::unique_ptr<Instance>> instances;

    for (int i = 0; i < 64; ++i)
        instances.push_back (std::make_unique<Instance> (rate, blockSize, i < state.range (0) ? Feed::silence : Feed::playing, i));

    for (auto _ : state)
        for (auto& instance : instances)
            instance->processBlock();

    reportCostPerAudioSecond (state, blockSize / rate);
}

void rateAndBlockArguments (benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames ({ "rate", "block" })->ArgsProduct ({ { 44100, 48000, 96000 }, { 64, 512 } });
}
} // namespace

BENCHMARK_CAPTURE (ProcessorFeed, playing, Feed::playing)->Apply (rateAndBlockArguments);
BENCHMARK_CAPTURE (ProcessorFeed, silence, Feed::silence)->Apply (rateAndBlockArguments);
BENCHMARK_CAPTURE (ProcessorFeed, quietNoise, Feed::quietNoise)->Apply (rateAndBlockArguments);
BENCHMARK_CAPTURE (ProcessorFeed, bypassed, Feed::bypassed)->Apply (rateAndBlockArguments);
BENCHMARK_CAPTURE (ProcessorOneBlock, waking, true)->Apply (rateAndBlockArguments);
BENCHMARK_CAPTURE (ProcessorOneBlock, steady, false)->Apply (rateAndBlockArguments);
BENCHMARK (ProcessorSession)->ArgName ("silent")->Arg (0)->Arg (56)->Unit (benchmark::kMicrosecond);
