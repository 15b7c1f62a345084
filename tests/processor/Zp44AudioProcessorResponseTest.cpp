#include "ProcessorTestSupport.h"
#include "ResponseFigures.h"
#include "Zp44AudioProcessorTestAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

using namespace processortest;

namespace
{
// The wet path's low-pass, even at its highest cut-off, rounds the corners of the response's flat
// top by up to about 0.1 % of full scale, so through the processor a sample within this much of
// the largest one counts as full scale (the decoded files are measured with no tolerance).
constexpr double wetPathFullScaleTolerance = 0.002;

// Off the table the response is resampled; up to min(1000 Hz, 0.4 x rate) its gain stays this
// close to the table from 3000 Hz up.
constexpr double offTableToleranceDb = 0.75;

// Below about 3000 Hz the response's first millisecond spans a sample or two, and the part of its
// band-limited onset that would come before time 0 is lost (at 1000 Hz about a third of the
// response's sum): there the gain at 20 Hz is 2.9 dB low, at 2000 Hz 1.0 dB. No host runs at such
// rates; the character (the resonance, the table's shape) is still there.
constexpr double lowestRatesToleranceDb = 3.0;

// The Mix smoother (100 Hz) has settled to far below a float's resolution after this long.
constexpr double settleSeconds = 0.05;

const std::pair<double, int> tableRates[] = {
    { 11025.0, 1183 },
    { 12000.0, 1288 },
    { 22050.0, 2367 },
    { 24000.0, 2576 },
    { 32000.0, 3435 },
    { 44100.0, 4735 },
    { 48000.0, 5153 },
    { 64000.0, 6871 },
    { 88200.0, 9470 },
    { 96000.0, 10307 },
    { 176400.0, 18940 },
    { 192000.0, 20614 },
};

struct OffTableRate
{
    double sampleRate, toleranceDb;
};

const OffTableRate offTableRates[] = {
    { 1000.0, lowestRatesToleranceDb },
    { 2000.0, lowestRatesToleranceDb },
    { 3000.0, offTableToleranceDb },
    { 8000.0, offTableToleranceDb },
    { 16000.0, offTableToleranceDb },
    { 37800.0, offTableToleranceDb },
    { 44100.5, offTableToleranceDb },
    { 352800.0, offTableToleranceDb },
    { 384000.0, offTableToleranceDb },
    { 768000.0, offTableToleranceDb },
};

float largestMagnitude (const std::vector<float>& samples, size_t from)
{
    auto largest = 0.0f;

    for (auto i = from; i < samples.size(); ++i)
        largest = std::max (largest, std::abs (samples[i]));

    return largest;
}

/** A mono processor with the wet path alone on the output: Amount 0 dB, LowPass at its highest,
    Mix 2, prepared at the rate. */
std::unique_ptr<Zp44AudioProcessor> makeWetOnlyProcessor (double sampleRate)
{
    auto processor = std::make_unique<Zp44AudioProcessor>();
    processor->amountParam->setValueNotifyingHost (1.0f);
    processor->lowPassParam->setValueNotifyingHost (1.0f);
    processor->mixParam->setValueNotifyingHost (1.0f);
    prepare (*processor, 1, 1, sampleRate, 512);
    return processor;
}

/** The impulse response through the wet path, once the Mix smoother has settled on 2 (where the
    dry path drops out and the wet one is doubled), divided by the wet path's nominal gain
    0.02 x 44100 / rate: the loaded response as the listener gets it. */
std::vector<double> captureWetResponse (Zp44AudioProcessor& processor, double sampleRate, int length)
{
    const auto settle = (size_t) (settleSeconds * sampleRate);
    process (processor, { std::vector<float> (settle) }, { 512 });

    std::vector<float> impulse ((size_t) length);
    impulse[0] = 1.0f;
    const auto output = process (processor, { impulse }, { 512 })[0];

    const auto settledMix = 2.0;
    const auto nominalGain = 0.02 * 44100.0 / sampleRate;
    std::vector<double> response;

    for (const auto sample : output)
        response.push_back ((double) sample / settledMix / nominalGain);

    return response;
}

size_t responseLength (const Zp44AudioProcessor& processor)
{
    const auto* response = Zp44AudioProcessorTestAccess::response (processor);
    return response != nullptr ? response->getLength() : 0;
}

void expectBothConvolversHold (const Zp44AudioProcessor& processor, size_t segments, double sampleRate)
{
    for (int channel = 0; channel < 2; ++channel)
    {
        const auto& convolver = Zp44AudioProcessorTestAccess::convolver (processor, channel);
        EXPECT_EQ (convolver.getBlockSize(), segments == 0 ? 0u : 64u) << "rate " << sampleRate << ", channel " << channel;
        EXPECT_EQ (convolver.getSegmentCount(), segments) << "rate " << sampleRate << ", channel " << channel;
    }
}
} // namespace

TEST (Zp44AudioProcessorResponse, EveryTableRateLoadsItsResponseAndTheWetPathMeetsTheFigures)
{
    for (const auto& [sampleRate, frames] : tableRates)
    {
        const auto processor = makeWetOnlyProcessor (sampleRate);
        ASSERT_EQ (responseLength (*processor), (size_t) frames) << "rate " << sampleRate;
        EXPECT_EQ (Zp44AudioProcessorTestAccess::loadedSampleRate (*processor), sampleRate);
        EXPECT_EQ (Zp44AudioProcessorTestAccess::meterLength (*processor), (int) (sampleRate / 50.0)) << "rate " << sampleRate;

        // Every response ends above the convolver's trimming threshold, so no segment is lost.
        expectBothConvolversHold (*processor, (size_t) (frames + 63) / 64, sampleRate);

        const auto figures = responsefigures::measure (captureWetResponse (*processor, sampleRate, frames), sampleRate, wetPathFullScaleTolerance);
        const auto failed = responsefigures::failures (figures, wetPathFullScaleTolerance);
        EXPECT_TRUE (failed.empty()) << "rate " << sampleRate << responsefigures::listed (failed);
    }
}

TEST (Zp44AudioProcessorResponse, At44100HzTheConvolversHold74SegmentsOf64)
{
    const auto processor = makeWetOnlyProcessor (44100.0);
    expectBothConvolversHold (*processor, 74, 44100.0);
}

TEST (Zp44AudioProcessorResponse, OffTableRatesSoundLikeTheTable)
{
    for (const auto& [sampleRate, toleranceDb] : offTableRates)
    {
        const auto processor = makeWetOnlyProcessor (sampleRate);
        EXPECT_EQ (Zp44AudioProcessorTestAccess::loadedSampleRate (*processor), sampleRate);
        EXPECT_EQ (Zp44AudioProcessorTestAccess::meterLength (*processor), (int) (sampleRate / 50.0)) << "rate " << sampleRate;

        // The convolvers hold at least the whole 107 ms, the same in both.
        const auto segments = Zp44AudioProcessorTestAccess::convolver (*processor, 0).getSegmentCount();
        EXPECT_GE ((double) segments * 64.0, 0.1073 * sampleRate) << "rate " << sampleRate;
        expectBothConvolversHold (*processor, segments, sampleRate);

        const auto length = (int) responseLength (*processor);
        const auto figures = responsefigures::measure (captureWetResponse (*processor, sampleRate, length), sampleRate, wetPathFullScaleTolerance);
        const auto failed = responsefigures::magnitudeFailures (figures, juce::jmin (1000.0, 0.4 * sampleRate), toleranceDb);
        EXPECT_TRUE (failed.empty()) << "rate " << sampleRate << responsefigures::listed (failed);
    }
}

TEST (Zp44AudioProcessorResponse, SameRateKeepsTheTailRingingANewRateRestartsFromSilence)
{
    const auto blockSize = 256;
    std::vector<float> impulse (960);
    impulse[0] = 1.0f;
    const std::vector<float> silence (4800);

    const auto reference = makeWetOnlyProcessor (48000.0);
    const auto ringing = process (*reference, { impulse }, { blockSize });
    const auto ringingOn = process (*reference, { silence }, { blockSize });

    const auto same = makeWetOnlyProcessor (48000.0);
    EXPECT_EQ (process (*same, { impulse }, { blockSize }), ringing);
    same->prepareToPlay (48000.0, blockSize);
    EXPECT_EQ (process (*same, { silence }, { blockSize }), ringingOn);

    const auto changed = makeWetOnlyProcessor (48000.0);
    process (*changed, { impulse }, { blockSize });
    prepare (*changed, 1, 1, 96000.0, blockSize);
    EXPECT_EQ (responseLength (*changed), 10307u);
    const auto restarted = process (*changed, { silence }, { blockSize })[0];

    // 10 ms after the change only the low-pass filter's own short memory could still sound; the
    // convolution tail is gone, while 10 ms on the uninterrupted one still rings.
    for (auto i = (size_t) (0.01 * 96000.0); i < restarted.size(); ++i)
        ASSERT_LT (std::abs (restarted[i]), 1.0e-20f) << "sample " << i;

    EXPECT_GT (largestMagnitude (ringingOn[0], (size_t) (0.01 * 48000.0)), 1.0e-3f);
}

TEST (Zp44AudioProcessorResponse, RatesThatAreNotFiniteAndPositiveKeepTheLoadedResponse)
{
    const double bad[] = { 0.0, -48000.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity() };
    std::vector<float> impulse (2048);
    impulse[0] = 1.0f;

    const auto reference = makeWetOnlyProcessor (48000.0);
    const auto expected = process (*reference, { impulse }, { 512 });

    for (const auto rate : bad)
    {
        const auto processor = makeWetOnlyProcessor (48000.0);
        const auto* before = Zp44AudioProcessorTestAccess::response (*processor);
        processor->prepareToPlay (rate, 512);

        EXPECT_EQ (Zp44AudioProcessorTestAccess::loadedSampleRate (*processor), 48000.0) << "rate " << rate;
        EXPECT_EQ (Zp44AudioProcessorTestAccess::response (*processor), before) << "rate " << rate;
        expectBothConvolversHold (*processor, (5153 + 63) / 64, rate);
        EXPECT_EQ (process (*processor, { impulse }, { 512 }), expected) << "rate " << rate;

        Zp44AudioProcessor fresh;
        prepare (fresh, 1, 1, rate, 512);
        EXPECT_EQ (Zp44AudioProcessorTestAccess::loadedSampleRate (fresh), 0.0) << "rate " << rate;
        expectBothConvolversHold (fresh, 0, rate);
    }
}

namespace
{
std::weak_ptr<const ResponseSpectra> watchSpectra (double sampleRate)
{
    return ImpulseResponseBank::shareSpectra (sampleRate, WetDryChain::convolverPartition);
}

bool sameBits (const Channels& a, const Channels& b)
{
    const auto same = [] (const std::vector<float>& x, const std::vector<float>& y)
    { return x.size() == y.size() && std::memcmp (x.data(), y.data(), x.size() * sizeof (float)) == 0; };

    return std::equal (a.begin(), a.end(), b.begin(), b.end(), same);
}

// Plays every processor's input in turn, a stretch at a time, in blocks of several sizes, as a host's
// thread plays a session's instances.
std::vector<Channels> playInTurn (const std::vector<Zp44AudioProcessor*>& processors, const std::vector<Channels>& inputs)
{
    constexpr size_t stretch = 2048;
    const auto total = inputs.front().front().size();
    std::vector<Channels> outputs (processors.size(), Channels (2));

    for (size_t start = 0; start < total; start += stretch)
        for (size_t k = 0; k < processors.size(); ++k)
        {
            Channels part;

            for (const auto& channel : inputs[k])
                part.emplace_back (channel.begin() + (long) start, channel.begin() + (long) std::min (total, start + stretch));

            const auto played = process (*processors[k], part, { 64, 441, 1, 512 });

            for (size_t c = 0; c < played.size(); ++c)
                outputs[k][c].insert (outputs[k][c].end(), played[c].begin(), played[c].end());
        }

    return outputs;
}
} // namespace

// Three instances, two at 48 kHz and one at 96 kHz, leave their rates in every order, each by moving
// to 44.1 kHz or by being destroyed: a rate's spectra live, one copy, exactly while an instance holds it.
TEST (Zp44AudioProcessorResponse, InstancesAtARateShareItsSpectraUntilTheLastOneLeavesIt)
{
    const std::array<double, 3> rates { 48000.0, 48000.0, 96000.0 };
    std::array<size_t, 3> order { 0, 1, 2 };

    do
    {
        for (const bool destroying : { false, true })
        {
            std::array<std::unique_ptr<Zp44AudioProcessor>, 3> processors;
            std::array<double, 3> holding = rates;

            for (size_t k = 0; k < processors.size(); ++k)
            {
                processors[k] = std::make_unique<Zp44AudioProcessor>();
                prepare (*processors[k], 2, 2, rates[k], 512);
            }

            const auto* at48 = Zp44AudioProcessorTestAccess::response (*processors[0]);
            EXPECT_EQ (Zp44AudioProcessorTestAccess::response (*processors[1]), at48);
            EXPECT_NE (Zp44AudioProcessorTestAccess::response (*processors[2]), at48);
            const auto watched48 = watchSpectra (48000.0);
            const auto watched96 = watchSpectra (96000.0);

            for (const auto leaving : order)
            {
                holding[leaving] = 0.0;

                if (destroying)
                    processors[leaving].reset();
                else
                    prepare (*processors[leaving], 2, 2, 44100.0, 512);

                const auto held = [&holding] (double rate)
                { return std::count (holding.begin(), holding.end(), rate) > 0; };
                EXPECT_EQ (watched48.expired(), ! held (48000.0)) << "instance " << leaving << (destroying ? " destroyed" : " moved");
                EXPECT_EQ (watched96.expired(), ! held (96000.0)) << "instance " << leaving << (destroying ? " destroyed" : " moved");
            }

            if (destroying)
                continue;

            for (const auto& processor : processors)
                EXPECT_EQ (Zp44AudioProcessorTestAccess::response (*processor), Zp44AudioProcessorTestAccess::response (*processors[0]));
        }
    } while (std::next_permutation (order.begin(), order.end()));
}

TEST (Zp44AudioProcessorResponse, EightInstancesSharingTheSpectraPlayAsEightAlone)
{
    constexpr size_t count = 8;

    for (const auto sampleRate : { 48000.0, 192000.0 })
    {
        std::vector<Channels> inputs;

        for (size_t k = 0; k < count; ++k)
            inputs.push_back ({ makeNoise (12000, 0.5f, 2 * (int) k + 1), makeNoise (12000, 0.5f, 2 * (int) k + 2) });

        std::vector<std::unique_ptr<Zp44AudioProcessor>> owned;
        std::vector<Zp44AudioProcessor*> together;

        for (size_t k = 0; k < count; ++k)
        {
            owned.push_back (std::make_unique<Zp44AudioProcessor>());
            together.push_back (owned.back().get());
            prepare (*together.back(), 2, 2, sampleRate, 512);
            EXPECT_EQ (Zp44AudioProcessorTestAccess::response (*together.back()), Zp44AudioProcessorTestAccess::response (*together.front()));
        }

        const auto outputs = playInTurn (together, inputs);
        owned.clear();

        for (size_t k = 0; k < count; ++k)
        {
            Zp44AudioProcessor alone;
            prepare (alone, 2, 2, sampleRate, 512);
            EXPECT_TRUE (sameBits (playInTurn ({ &alone }, { inputs[k] })[0], outputs[k])) << sampleRate << " Hz, instance " << k;
        }
    }
}
