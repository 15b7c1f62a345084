#include "CostPerAudioSecond.h"
#include "StereoInstance.h"

#include <benchmark/benchmark.h>

#include <vector>

// processBlock's cost by the kind of input it gets: noise at a normal level, noise made entirely
// of denormal numbers, and one loud block followed by seconds of silence, during which the
// convolvers', filters' and meter's decaying states would pass through the denormal range.
// Each iteration plays the same few seconds in 512-sample blocks with the embedded response, so
// the lines divide into the ratios of interest.

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int programmeSamples = 5 * (int) sampleRate;

enum Input
{
    normal,
    denormal,
    silenceAfterLoud
};

std::vector<float> makeProgramme (Input input)
{
    juce::Random random (5);
    std::vector<float> samples ((size_t) programmeSamples);
    const auto amplitude = input == denormal ? 1.0e-39f : 0.5f;
    const auto noiseSamples = input == silenceAfterLoud ? (size_t) blockSize : samples.size();

    for (size_t i = 0; i < noiseSamples; ++i)
        samples[i] = amplitude * (2.0f * random.nextFloat() - 1.0f);

    if (input == silenceAfterLoud)
        samples[0] = 1.0f;

    return samples;
}

void ProcessorInput (benchmark::State& state, Input input)
{
    const auto programme = makeProgramme (input);

    StereoInstance instance (sampleRate, blockSize);
    instance.processor.setMeterSourceIsOutput (1);

    for (auto _ : state)
        for (int start = 0; start < programmeSamples; start += blockSize)
            instance.process (programme.data() + start);

    reportCostPerAudioSecond (state, programmeSamples / sampleRate);
}
} // namespace

BENCHMARK_CAPTURE (ProcessorInput, normal, normal)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (ProcessorInput, denormal, denormal)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (ProcessorInput, silenceAfterLoud, silenceAfterLoud)->Unit (benchmark::kMillisecond);
