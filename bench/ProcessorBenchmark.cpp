#include "CallCostRecorder.h"
#include "CostPerAudioSecond.h"
#include "StereoInstance.h"
#include "Zp44AudioProcessorTestAccess.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

// Cost of the whole processBlock per second of stereo audio, steady and while automation moves
// Amount and LowPass, next to the two convolvers alone, so that what the chain adds around the
// convolution shows as the difference.

namespace
{
// The embedded responses' lengths; the convolvers' cost depends on the length only.
int responseLength (double sampleRate)
{
    return (int) std::lround (4735.0 * sampleRate / 44100.0);
}

std::vector<float> makeSignal (int numSamples, juce::int64 seed, float decay)
{
    juce::Random random (seed);
    std::vector<float> samples ((size_t) numSamples);

    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = (2.0f * random.nextFloat() - 1.0f) * std::exp (-(float) i * decay);

    return samples;
}

// A stereo processor at the benchmark's rate and block size with a response of that rate's length,
// fed the same block of noise every time.
struct StereoChain
{
    explicit StereoChain (const benchmark::State& state)
        : instance ((double) state.range (0), (int) state.range (1)), input (makeSignal (instance.blockSize, 2, 0.0f))
    {
        Zp44AudioProcessorTestAccess::loadImpulseResponse (instance.processor, makeSignal (responseLength (instance.sampleRate), 1, 0.001f));
    }

    void processBlock() { instance.process (input.data()); }

    StereoInstance instance;
    const std::vector<float> input;
};

void ProcessBlockStereo (benchmark::State& state)
{
    StereoChain chain (state);

    for (auto _ : state)
        chain.processBlock();

    reportCostPerAudioSecond (state, chain.instance.blockSeconds());
}

// Every processBlock call timed on its own: the mean, the median, the 99th percentile and the largest call.
void ProcessBlockStereoCalls (benchmark::State& state)
{
    StereoChain chain (state);
    CallCostRecorder recorder;

    for (auto _ : state)
        recorder.measure ([&chain]
                          { chain.processBlock(); });

    recorder.report (state);
}

// Amount and LowPass both moving all the time, a new value every block as automation sends them,
// so the wet gain and the cut-off never settle.
void ProcessBlockStereoGliding (benchmark::State& state)
{
    StereoChain chain (state);
    int block = 0;

    for (auto _ : state)
    {
        const auto phase = (float) (block++ % 400) / 200.0f;
        const auto triangle = phase < 1.0f ? phase : 2.0f - phase;
        chain.instance.processor.amountParam->setValue (0.75f + 0.25f * triangle);
        chain.instance.processor.lowPassParam->setValue (0.4f + 0.3f * triangle);
        chain.processBlock();
    }

    reportCostPerAudioSecond (state, chain.instance.blockSeconds());
}

void ConvolversAloneStereo (benchmark::State& state)
{
    const auto sampleRate = (double) state.range (0);
    const auto blockSize = (int) state.range (1);
    const auto response = makeSignal (responseLength (sampleRate), 1, 0.001f);

    FFTConvolver left;
    FFTConvolver right;
    left.init (64, response.data(), response.size());
    right.init (64, response.data(), response.size());

    const auto input = makeSignal (blockSize, 2, 0.0f);
    juce::AudioBuffer<float> buffer (2, blockSize);

    for (auto _ : state)
    {
        buffer.copyFrom (0, 0, input.data(), blockSize);
        buffer.copyFrom (1, 0, input.data(), blockSize);
        left.process (buffer.getReadPointer (0), buffer.getWritePointer (0), (size_t) blockSize);
        right.process (buffer.getReadPointer (1), buffer.getWritePointer (1), (size_t) blockSize);
        benchmark::DoNotOptimize (buffer.getReadPointer (1));
    }

    reportCostPerAudioSecond (state, blockSize / sampleRate);
}

void rateAndBlockArguments (benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames ({ "rate", "block" })->ArgsProduct ({ { 44100, 48000, 96000, 192000 }, { 64, 441, 512 } });
}
} // namespace

BENCHMARK (ProcessBlockStereo)->Apply (rateAndBlockArguments);
BENCHMARK (ProcessBlockStereoGliding)->Apply (rateAndBlockArguments);
BENCHMARK (ConvolversAloneStereo)->Apply (rateAndBlockArguments);
BENCHMARK (ProcessBlockStereoCalls)->ArgNames ({ "rate", "block" })->ArgsProduct ({ { 44100, 48000, 88200, 96000, 192000 }, { 64, 512 } });
