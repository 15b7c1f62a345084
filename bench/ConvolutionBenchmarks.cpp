// The convolver against its peers, in one run so that the ratios hold on a shared, noisy machine. Every
// convolution benchmark reports us_per_audio_s: microseconds of CPU per second of mono audio at the
// response's sample rate. The *_calls lines time every call on its own and report the mean, the 99th
// percentile and the largest one, for our convolver and for the uniformly partitioned one alone.

#include "AudioFFT.h"
#include "CallCostRecorder.h"
#include "DirectFormFir.h"
#include "FFTConvolver.h"
#include "PackedRealFFT.h"
#include "TestSignals.h"

#include <juce_dsp/juce_dsp.h>
#include <zita-convolver.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <sched.h>
#include <string>
#include <vector>

using testsignals::noise;

namespace
{
struct Response
{
    size_t length;
    double sampleRate;
};

// The lengths of the embedded 44100, 48000, 96000 and 192000 Hz responses; the peers run on the first and
// the last.
constexpr Response responses[] = { { 4735, 44100.0 }, { 5153, 48000.0 }, { 10307, 96000.0 }, { 20614, 192000.0 } };
constexpr Response peerResponses[] = { responses[0], responses[3] };
constexpr int callCostBlockSizes[] = { 64, 512 };
constexpr int hostBlockSizes[] = { 64, 441, 512, 2048 };
constexpr int partition = 64;

std::vector<float> decayingNoise (size_t n)
{
    auto h = noise (n, 1u);
    for (size_t i = 0; i < n; ++i)
        h[i] *= static_cast<float> (0.3 * std::exp (-6.9 * static_cast<double> (i) / static_cast<double> (n)));
    return h;
}

// One second of input, walked through block by block and wrapped around.
class InputStream
{
public:
    InputStream (double sampleRate, size_t samplesPerBlock)
        : samples (noise (static_cast<size_t> (sampleRate) / samplesPerBlock * samplesPerBlock, 2u))
        , blockSize (samplesPerBlock)
    {
    }

    const float* next()
    {
        const float* block = samples.data() + position;
        position = (position + blockSize) % samples.size();
        return block;
    }

private:
    std::vector<float> samples;
    size_t blockSize;
    size_t position = 0;
};

void reportCost (benchmark::State& state, const Response& response, size_t samplesPerIteration)
{
    const auto samples = static_cast<double> (state.iterations()) * static_cast<double> (samplesPerIteration);
    state.SetItemsProcessed (static_cast<int64_t> (samples));
    state.counters["us_per_audio_s"] = benchmark::Counter (samples / response.sampleRate * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

//==============================================================================
// kernels picks the spectrum loops: the widest this processor runs, or AVX2 to show how a processor
// without AVX-512 would fare.
// Convolver is FFTConvolver, or UniformConvolver to show what the response costs in 64-sample partitions
// throughout.
template <typename Convolver>
void ours (benchmark::State& state, Response response, const simdkernels::KernelSet* kernels)
{
    const auto blockSize = static_cast<size_t> (state.range (0));
    const auto h = decayingNoise (response.length);
    Convolver convolver (*kernels);
    convolver.init (partition, h.data(), h.size());
    InputStream input (response.sampleRate, blockSize);
    std::vector<float> output (blockSize);

    for (auto _ : state)
    {
        convolver.process (input.next(), output.data(), blockSize);
        benchmark::DoNotOptimize (output.data());
    }
    reportCost (state, response, blockSize);
}

template <typename Convolver>
void oursCalls (benchmark::State& state, Response response)
{
    const auto blockSize = static_cast<size_t> (state.range (0));
    const auto h = decayingNoise (response.length);
    Convolver convolver;
    convolver.init (partition, h.data(), h.size());
    InputStream input (response.sampleRate, blockSize);
    std::vector<float> output (blockSize);
    CallCostRecorder recorder;

    for (auto _ : state)
    {
        recorder.measure ([&]
                          { convolver.process (input.next(), output.data(), blockSize); });
        benchmark::DoNotOptimize (output.data());
    }
    recorder.report (state);
}

// One forward and one inverse transform in double precision, AudioFFT's default, at the convolvers' lengths.
void fftPair (benchmark::State& state)
{
    const auto size = static_cast<size_t> (state.range (0));
    audiofft::AudioFFT fft;
    fft.init (size);
    auto data = noise (size, 3u);
    std::vector<float> re (size / 2 + 1), im (size / 2 + 1);
    for (auto _ : state)
    {
        fft.fft (data.data(), re.data(), im.data());
        fft.ifft (data.data(), re.data(), im.data());
        benchmark::DoNotOptimize (data.data());
    }
}

// The convolvers' own transforms: single precision, packed spectra. Reports ns_per_point, the pair's time
// per sample of the transform's length.
void packedFftPair (benchmark::State& state)
{
    const auto size = static_cast<size_t> (state.range (0));
    PackedRealFFT fft (simdkernels::activeKernels());
    fft.init (size / 2);
    auto data = noise (size, 3u);
    std::vector<float> packed (size);
    for (auto _ : state)
    {
        fft.forward (data.data(), packed.data());
        fft.inverse (packed.data(), packed.data() + size / 2, data.data());
        benchmark::DoNotOptimize (data.data());
    }
    const auto points = static_cast<double> (state.iterations()) * static_cast<double> (size);
    state.counters["ns_per_point"] = benchmark::Counter (points * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void directForm (benchmark::State& state, Response response)
{
    const auto blockSize = static_cast<size_t> (state.range (0));
    DirectFormFir fir (decayingNoise (response.length), blockSize);
    InputStream input (response.sampleRate, blockSize);
    std::vector<float> output (blockSize);

    for (auto _ : state)
    {
        fir.process (input.next(), output.data(), blockSize);
        benchmark::DoNotOptimize (output.data());
    }
    reportCost (state, response, blockSize);
}

// zita-convolver with one level of 64-sample partitions runs inline in process(), without threads. It
// takes exactly one 64-sample quantum per call, so it is measured at that size: a host block that is not
// a multiple of 64 would need a FIFO and add latency.
void zita (benchmark::State& state, Response response, bool vectorMode)
{
    auto h = decayingNoise (response.length);
    const auto length = static_cast<uint32_t> (h.size());
    Convproc convolver;
    const uint32_t vectorOption = vectorMode ? static_cast<uint32_t> (Convproc::OPT_VECTOR_MODE) : 0u;
    convolver.set_options (static_cast<uint32_t> (Convproc::OPT_FFTW_MEASURE) | vectorOption);
    if (convolver.configure (1, 1, length, partition, partition, partition, 0.0f) != 0
        || convolver.impdata_create (0, 0, 1, h.data(), 0, static_cast<int32_t> (length)) != 0
        || convolver.start_process (0, SCHED_OTHER) != 0)
    {
        state.SkipWithError ("zita-convolver refused the configuration");
        return;
    }

    InputStream input (response.sampleRate, partition);
    std::vector<float> output (partition);
    for (auto _ : state)
    {
        const float* block = input.next();
        std::copy (block, block + partition, convolver.inpdata (0));
        convolver.process (false);
        std::copy (convolver.outdata (0), convolver.outdata (0) + partition, output.data());
        benchmark::DoNotOptimize (output.data());
    }
    convolver.stop_process();
    convolver.cleanup();
    reportCost (state, response, partition);
}

// JUCE loads responses on a background thread and cross-fades into them for 50 ms, so the benchmark
// first runs until the response is in place and the fade is over.
void juceConvolution (benchmark::State& state, Response response)
{
    const auto blockSize = static_cast<size_t> (state.range (0));
    const auto h = decayingNoise (response.length);
    juce::dsp::Convolution convolution { juce::dsp::Convolution::Latency { 0 } };
    convolution.prepare ({ response.sampleRate, static_cast<juce::uint32> (blockSize), 1 });

    juce::AudioBuffer<float> ir (1, static_cast<int> (h.size()));
    ir.copyFrom (0, 0, h.data(), static_cast<int> (h.size()));
    convolution.loadImpulseResponse (std::move (ir), response.sampleRate, juce::dsp::Convolution::Stereo::no, juce::dsp::Convolution::Trim::no, juce::dsp::Convolution::Normalise::no);

    InputStream input (response.sampleRate, blockSize);
    juce::AudioBuffer<float> buffer (1, static_cast<int> (blockSize));
    auto runBlock = [&]
    {
        buffer.copyFrom (0, 0, input.next(), static_cast<int> (blockSize));
        juce::dsp::AudioBlock<float> block (buffer);
        convolution.process (juce::dsp::ProcessContextReplacing<float> (block));
    };

    for (int waited = 0; convolution.getCurrentIRSize() != static_cast<int> (h.size()); ++waited)
    {
        if (waited == 10000)
        {
            state.SkipWithError ("JUCE did not load the response within 10 s");
            return;
        }
        runBlock();
        juce::Thread::sleep (1);
    }
    for (size_t done = 0; done < static_cast<size_t> (response.sampleRate / 4.0); done += blockSize)
        runBlock();

    for (auto _ : state)
    {
        runBlock();
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    reportCost (state, response, blockSize);
}

void registerAll()
{
    benchmark::RegisterBenchmark ("fft_pair", fftPair)->Arg (128)->Arg (1024);
    benchmark::RegisterBenchmark ("packed_fft_pair", packedFftPair)->Arg (128)->Arg (1024)->Arg (8192);
    for (const auto& response : responses)
    {
        const auto suffix = "/" + std::to_string (response.length);
        auto* b = benchmark::RegisterBenchmark (("ours" + suffix).c_str(), ours<FFTConvolver>, response, &simdkernels::activeKernels());
        for (int blockSize : hostBlockSizes)
            b->Arg (blockSize);
        b = benchmark::RegisterBenchmark (("uniform" + suffix).c_str(), ours<UniformConvolver>, response, &simdkernels::activeKernels());
        for (int blockSize : hostBlockSizes)
            b->Arg (blockSize);

        auto* calls = benchmark::RegisterBenchmark (("ours_calls" + suffix).c_str(), oursCalls<FFTConvolver>, response);
        auto* uniformCalls = benchmark::RegisterBenchmark (("uniform_calls" + suffix).c_str(), oursCalls<UniformConvolver>, response);
        for (int blockSize : callCostBlockSizes)
        {
            calls->Arg (blockSize);
            uniformCalls->Arg (blockSize);
        }
    }

    for (const auto& response : peerResponses)
    {
        const auto suffix = "/" + std::to_string (response.length);
        // The narrower forms this processor runs beside the widest, which "ours" measures.
        const auto& forms = simdkernels::availableKernels();
        for (size_t f = 0; f + 1 < forms.size(); ++f)
        {
            auto* b = benchmark::RegisterBenchmark (("ours_" + std::string (forms[f].name) + suffix).c_str(), ours<FFTConvolver>, response, forms[f].kernels);
            for (int blockSize : hostBlockSizes)
                b->Arg (blockSize);
        }

        auto* b = benchmark::RegisterBenchmark (("juce_zero_latency" + suffix).c_str(), juceConvolution, response);
        for (int blockSize : hostBlockSizes)
            b->Arg (blockSize);

        benchmark::RegisterBenchmark (("zita_vector" + suffix).c_str(), zita, response, true);
        benchmark::RegisterBenchmark (("zita_scalar" + suffix).c_str(), zita, response, false);
        benchmark::RegisterBenchmark (("direct_form_fir" + suffix).c_str(), directForm, response)->Arg (512);
    }
}
} // namespace

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
