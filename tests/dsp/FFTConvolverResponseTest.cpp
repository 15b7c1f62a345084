#include "FFTConvolver.h"
#include "ImpulseResponseBank.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace testsignals;

namespace
{
constexpr double tableRates[] = { 11025.0, 12000.0, 22050.0, 24000.0, 32000.0, 44100.0, 48000.0, 64000.0, 88200.0, 96000.0, 176400.0, 192000.0 };

std::vector<float> embeddedResponse (double sampleRate)
{
    ImpulseResponseBank bank;
    juce::AudioBuffer<float> buffer;
    bank.load (sampleRate, buffer);
    return { buffer.getReadPointer (0), buffer.getReadPointer (0) + buffer.getNumSamples() };
}

// Unit impulses, each followed by more silence than the response lasts, and what they must give: the
// response itself after every impulse.
std::pair<std::vector<float>, std::vector<double>> impulsesAndResponses (size_t n, const std::vector<float>& h)
{
    std::vector<float> x (n, 0.0f);
    std::vector<double> y (n, 0.0);
    for (size_t t = 3; t < n; t += h.size() + 777)
    {
        x[t] = 1.0f;
        for (size_t m = 0; m < h.size() && t + m < n; ++m)
            y[t + m] = static_cast<double> (h[m]);
    }
    return { x, y };
}

// callLength 0 picks a new length at every call, from 1 to 4096.
std::vector<float> render (FFTConvolver& convolver, const std::vector<float>& x, size_t callLength)
{
    std::mt19937 rng (5u);
    std::uniform_int_distribution<size_t> pick (1, 4096);
    auto y = x;
    for (size_t done = 0; done < y.size();)
    {
        const size_t len = std::min (callLength == 0 ? pick (rng) : callLength, y.size() - done);
        convolver.process (y.data() + done, y.data() + done, len);
        done += len;
    }
    return y;
}
} // namespace

// Every embedded response, on noise and on impulses, at host blocks from 1 to 4096 samples and changing
// at every call: the largest error stays within 1e-5 of the output's RMS.
TEST (FFTConvolverResponses, EveryEmbeddedResponseMatchesTheDirectFormAtEveryBlockSize)
{
    const size_t callLengths[] = { 1, 7, 64, 441, 512, 4096, 0 };
    for (double sampleRate : tableRates)
    {
        const auto h = embeddedResponse (sampleRate);
        ASSERT_FALSE (h.empty()) << "rate " << sampleRate;
        // The noise runs past the response's length by several of the longest partition's blocks, and its
        // reference is the direct form; the impulses' is the response itself.
        const auto x = noise (h.size() + 8192, 3u);
        const auto [impulseTrain, responses] = impulsesAndResponses (2 * h.size() + 9000, h);
        for (const auto& [kind, input, reference] : { std::tuple { "noise", x, directForm (x, h) }, std::tuple { "impulses", impulseTrain, responses } })
        {
            const double tolerance = 1e-5 * rms (reference);
            for (size_t callLength : callLengths)
            {
                FFTConvolver convolver;
                convolver.init (64, h.data(), h.size());
                const auto y = render (convolver, input, callLength);
                double largest = 0.0;
                for (size_t t = 0; t < y.size(); ++t)
                    largest = std::max (largest, std::fabs (y[t] - reference[t]));
                EXPECT_LE (largest, tolerance) << "rate " << sampleRate << ", " << kind << ", calls of " << (callLength == 0 ? "changing length" : std::to_string (callLength)) << ", "
                                               << "tail partition " << convolver.getTailBlockSize();
            }
        }
    }
}

// A reset or a new init mid-stream, halfway through a long partition's block, starts exactly as a fresh
// convolver does: nothing of the old stream reaches the new one.
TEST (FFTConvolverResponses, ResetAndInitMidStreamStartAfresh)
{
    const auto h = embeddedResponse (192000.0);
    const auto x = noise (3 * h.size(), 4u);
    FFTConvolver fresh;
    fresh.init (64, h.data(), h.size());
    ASSERT_GT (fresh.getTailBlockSize(), 0u);
    const auto expected = render (fresh, x, 100);

    for (bool resetFirst : { false, true })
    {
        FFTConvolver reused;
        reused.init (64, h.data(), h.size());
        render (reused, std::vector<float> (h.size() + 1234, 0.5f), 100);
        if (resetFirst)
            reused.reset();
        reused.init (64, h.data(), h.size());
        const auto y = render (reused, x, 100);
        EXPECT_EQ (std::memcmp (y.data(), expected.data(), y.size() * sizeof (float)), 0) << (resetFirst ? "reset, then init" : "init alone");
    }
}

// The tail's work for a block is spread over the head's ticks by its cost model: at every rate whose
// response gets a tail, the costliest tick is at most 1.3 times the median one, the first tick after a
// block included, so that no host block of 64 samples carries much more than another.
TEST (FFTConvolverResponses, TheTailsTicksCostAboutTheSame)
{
    for (double sampleRate : { 44100.0, 48000.0, 88200.0, 96000.0, 192000.0 })
    {
        const auto h = embeddedResponse (sampleRate);
        FFTConvolver convolver;
        convolver.init (64, h.data(), h.size());
        const auto& tail = convolver.getTail();
        ASSERT_GT (tail.getTickCount(), 1u) << "rate " << sampleRate;

        std::vector<size_t> costs;
        std::string listed;
        for (size_t tick = 0; tick < tail.getTickCount(); ++tick)
        {
            costs.push_back (tail.tickCost (tick));
            listed += " " + std::to_string (costs.back());
        }
        auto sorted = costs;
        std::sort (sorted.begin(), sorted.end());
        const double median = 0.5 * static_cast<double> (sorted[(sorted.size() - 1) / 2] + sorted[sorted.size() / 2]);
        EXPECT_LE (static_cast<double> (sorted.back()), 1.3 * median) << "rate " << sampleRate << ", ticks" << listed;
    }
}
