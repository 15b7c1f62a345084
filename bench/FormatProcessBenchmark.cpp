#include "CallCostRecorder.h"
#include "ClapInstance.h"
#include "CostPerAudioSecond.h"
#include "TestSignals.h"
#include "Vst3Instance.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

// The built ZP44.clap's process call next to the built VST3 bundle's, each loaded as its hosts load
// it, in stereo at the same rate and block size, on the same noise, with the same one parameter
// change at every block's first frame: what the CLAP wrapper costs over the VST3 one. A change at
// the first frame splits no block, so both formats run the processor once per call. The VST3
// bundle goes through a direct host of its IComponent and IAudioProcessor rather than JUCE's
// hosting classes, whose own work in every block would count against the VST3 build.

namespace
{
constexpr double sampleRate = 48000.0;
constexpr uint32_t amountId = 0;

// Amount moving slightly every block, as automation sends it; a new value each time, so that
// neither build can skip it as unchanged.
double amountAt (int block)
{
    return 0.75 + 0.01 * (block % 2);
}

// Hosts hand over buffers that start on a cache line; where a buffer starts changes what the
// vector loads cost, so both builds get the same start.
struct alignas (64) CacheLine
{
    float samples[16];
};

// The same noise in both inputs, and two outputs apart from them.
struct StereoBuffers
{
    explicit StereoBuffers (int blockSize)
        : length ((size_t) blockSize), linesPerBuffer ((length + 15) / 16), lines (3 * linesPerBuffer)
    {
        const auto noise = testsignals::noise (length, 2);
        std::copy (noise.begin(), noise.end(), buffer (0));
    }

    float* buffer (size_t index) { return reinterpret_cast<float*> (lines.data() + index * linesPerBuffer); }
    const float* buffer (size_t index) const { return reinterpret_cast<const float*> (lines.data() + index * linesPerBuffer); }

    const size_t length;
    const size_t linesPerBuffer;
    std::vector<CacheLine> lines;
    const std::array<float*, 2> inputPointers { buffer (0), buffer (0) };
    const std::array<float*, 2> outputPointers { buffer (1), buffer (2) };
};

// Whether two builds' last blocks agree to within a millionth of their peak: the same work done.
bool sameOutput (const StereoBuffers& a, const StereoBuffers& b)
{
    float peak = 0.0f;
    float difference = 0.0f;

    for (size_t output = 1; output <= 2; ++output)
    {
        for (size_t i = 0; i < a.length; ++i)
        {
            peak = std::max (peak, std::abs (a.buffer (output)[i]));
            difference = std::max (difference, std::abs (a.buffer (output)[i] - b.buffer (output)[i]));
        }
    }

    return difference <= 1.0e-6f * peak;
}

// ZP44.clap through the CLAP test host, activated at the benchmark's rate and block size.
class ClapBuild
{
public:
    explicit ClapBuild (int framesPerBlock)
        : blockSize (framesPerBlock), instance (module.entry), events { claphost::ClapInstance::valueEvent (0, amountId, amountAt (0)) }
    {
        instance.activate (sampleRate, (uint32_t) framesPerBlock);
    }

    void process (StereoBuffers& buffers, int block)
    {
        events[0].value = amountAt (block);
        instance.process (buffers.inputPointers.data(), 2, buffers.outputPointers.data(), 2, (uint32_t) blockSize, events);
    }

private:
    const int blockSize;
    claphost::ClapModule module { ZP44_CLAP_MODULE };
    claphost::ClapInstance instance;
    std::vector<claphost::event_param_value_t> events;
};

// The VST3 bundle's module, set up the same way.
class Vst3Build
{
public:
    explicit Vst3Build (int framesPerBlock)
        : blockSize (framesPerBlock), instance (ZP44_VST3_MODULE, sampleRate, framesPerBlock)
    {
    }

    void process (StereoBuffers& buffers, int block)
    {
        instance.process (buffers.inputPointers.data(), buffers.outputPointers.data(), blockSize, amountId, amountAt (block));
    }

private:
    const int blockSize;
    Vst3Instance instance;
};

// One build alone, timed by the benchmark's own clock.
template <typename Build>
void FormatProcess (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    Build build (blockSize);
    StereoBuffers buffers (blockSize);
    int block = 0;

    for (auto _ : state)
    {
        build.process (buffers, block++);
        benchmark::DoNotOptimize (buffers.outputPointers[1]);
    }

    reportCostPerAudioSecond (state, blockSize / sampleRate);
}

// Both builds in turns, every call timed on its own: the machine's load falls on both alike, and
// clap_over_vst3 divides their medians. Their outputs must agree, or the ratio compares unlike work.
void ClapOverVst3Calls (benchmark::State& state)
{
    const auto blockSize = (int) state.range (0);
    ClapBuild clap (blockSize);
    Vst3Build vst3 (blockSize);
    StereoBuffers clapBuffers (blockSize);
    StereoBuffers vst3Buffers (blockSize);
    CallCostRecorder clapCalls;
    CallCostRecorder vst3Calls;
    int block = 0;

    const auto clapCall = [&]
    { clapCalls.measure ([&]
                         { clap.process (clapBuffers, block); }); };
    const auto vst3Call = [&]
    { vst3Calls.measure ([&]
                         { vst3.process (vst3Buffers, block); }); };

    // The order turns every block, so that neither build always finds the caches as the other left them.
    for (auto _ : state)
    {
        if (block % 2 == 0)
        {
            clapCall();
            vst3Call();
        }
        else
        {
            vst3Call();
            clapCall();
        }

        ++block;
    }

    if (! sameOutput (clapBuffers, vst3Buffers))
        return state.SkipWithError ("the two builds' outputs differ: they did not do the same work");

    clapCalls.report (state, "clap_");
    vst3Calls.report (state, "vst3_");
    state.counters["clap_over_vst3"] = state.counters["clap_median_call_tsc"] / state.counters["vst3_median_call_tsc"];
}
} // namespace

BENCHMARK_TEMPLATE (FormatProcess, ClapBuild)->ArgName ("block")->Arg (64)->Arg (512);
BENCHMARK_TEMPLATE (FormatProcess, Vst3Build)->ArgName ("block")->Arg (64)->Arg (512);
BENCHMARK (ClapOverVst3Calls)->ArgName ("block")->Arg (64)->Arg (512);
