#include "StereoInstance.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

// N instances played in turn on one thread, a block each per period, as a host's audio thread plays
// the tracks of a session: each on its own stereo noise, with the rate's embedded response and the
// parameters at their defaults. What a cache holds for one instance alone it cannot hold for many:
// the cost of one instance among N is set beside the cost of one of them playing alone in the same
// run, and the heap one more instance takes beside the N there are.
//
// Counters: alone_ns and among_ns, one block's cost alone and among N; among_over_alone, their
// ratio; bytes_one_more, the heap one more instance takes; cpu_per_audio_s, one instance among N.

namespace
{
// A tail's work runs in a cycle of eight blocks, so every timed stretch is a whole number of cycles.
constexpr int cycle = 8;
constexpr int aloneBlocks = 8 * cycle;

// Bytes in use on the heap, the blocks malloc maps of their own included.
size_t heapInUse()
{
    const auto info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

std::vector<float> noise (int numSamples, juce::int64 seed)
{
    juce::Random random (seed);
    std::vector<float> samples ((size_t) numSamples);

    for (auto& sample : samples)
        sample = 0.1f * (2.0f * random.nextFloat() - 1.0f);

    return samples;
}

struct Track
{
    Track (double rate, int block, juce::int64 seed)
        : stereo (rate, block), left (noise (block, 2 * seed)), right (noise (block, 2 * seed + 1))
    {
    }

    void processBlock() { stereo.process (left.data(), right.data()); }

    StereoInstance stereo;
    const std::vector<float> left;
    const std::vector<float> right;
};

using Tracks = std::vector<std::unique_ptr<Track>>;

// Makes count tracks and returns the heap one more takes, made and dropped again beside them.
size_t makeTracks (Tracks& tracks, double rate, int block, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        tracks.push_back (std::make_unique<Track> (rate, block, (juce::int64) i + 1));

    const auto before = heapInUse();
    const auto oneMore = std::make_unique<Track> (rate, block, (juce::int64) count + 1);
    return heapInUse() - before;
}

double secondsBetween (std::chrono::steady_clock::time_point start, std::chrono::steady_clock::time_point end)
{
    return std::chrono::duration<double> (end - start).count();
}

// Each iteration plays the first instance alone (a cycle to bring it back into the caches, then
// aloneBlocks timed), then every instance in turn for whole cycles; the iteration's time is one period.
void ManyInstances (benchmark::State& state)
{
    const auto rate = (double) state.range (0);
    const auto block = (int) state.range (1);
    const auto count = (size_t) state.range (2);
    Tracks tracks;
    const auto bytesOneMore = makeTracks (tracks, rate, block, count);
    const auto periods = std::max (cycle, aloneBlocks / (int) count / cycle * cycle);
    double aloneSeconds = 0.0;
    double amongSeconds = 0.0;

    for (auto _ : state)
    {
        auto& first = *tracks.front();

        for (int i = 0; i < cycle; ++i)
            first.processBlock();

        const auto start = std::chrono::steady_clock::now();

        for (int i = 0; i < aloneBlocks; ++i)
            first.processBlock();

        const auto alone = std::chrono::steady_clock::now();

        for (int period = 0; period < periods; ++period)
            for (auto& track : tracks)
                track->processBlock();

        const auto end = std::chrono::steady_clock::now();
        aloneSeconds += secondsBetween (start, alone);
        amongSeconds += secondsBetween (alone, end);
        state.SetIterationTime (secondsBetween (alone, end) / periods);
    }

    const auto iterations = (double) state.iterations();
    const auto aloneBlock = aloneSeconds / (iterations * aloneBlocks);
    const auto amongBlock = amongSeconds / (iterations * periods * (double) count);
    state.counters["alone_ns"] = aloneBlock * 1e9;
    state.counters["among_ns"] = amongBlock * 1e9;
    state.counters["among_over_alone"] = amongBlock / aloneBlock;
    state.counters["bytes_one_more"] = (double) bytesOneMore;
    state.counters["cpu_per_audio_s"] = amongBlock * rate / block;
}
} // namespace

BENCHMARK (ManyInstances)
    ->ArgNames ({ "rate", "block", "instances" })
    ->ArgsProduct ({ { 48000, 192000 }, { 64, 512 }, { 1, 8, 32, 64, 128 } })
    ->UseManualTime()
    ->Unit (benchmark::kMicrosecond);
