#include "ImpulseResponseBank.h"

#include <benchmark/benchmark.h>

// Time to prepare the response at a rate: decoding alone for a rate of the table, decoding and
// resampling for the others, the longest ones being the highest rates and the largest ratios.

namespace
{
void ImpulseResponseBankLoad (benchmark::State& state)
{
    ImpulseResponseBank bank;
    juce::AudioBuffer<float> response;

    for (auto _ : state)
    {
        bank.load ((double) state.range (0), response);
        benchmark::DoNotOptimize (response.getReadPointer (0));
    }
}
} // namespace

BENCHMARK (ImpulseResponseBankLoad)->Arg (44100)->Arg (352800)->Arg (384000)->Arg (768000)->Arg (8000)->Arg (1000)->Unit (benchmark::kMillisecond);
