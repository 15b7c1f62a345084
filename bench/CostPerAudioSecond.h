#pragma once

#include <benchmark/benchmark.h>

/** Sets the counter cpu_per_audio_s, seconds of processing per second of audio (0.01 = 1 % of one
    core in real time), for iterations that each process audioSecondsPerIteration. */
inline void reportCostPerAudioSecond (benchmark::State& state, double audioSecondsPerIteration)
{
    state.counters["cpu_per_audio_s"] = benchmark::Counter ((double) state.iterations() * audioSecondsPerIteration, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
