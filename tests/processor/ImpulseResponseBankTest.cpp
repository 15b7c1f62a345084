#include "ImpulseResponseBank.h"
#include "ResponseFigures.h"

#include <ResponseData.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>

namespace
{
struct TableEntry
{
    double rate;
    int frames;
    const char* resourceName;
};

// The frame counts grow with the rate because each response lasts about 0.107 s: 4735 / 44100 and
// 20614 / 192000 both give 0.1074.
const TableEntry table[] = {
    { 11025.0, 1183, "IR11025_wav" },
    { 12000.0, 1288, "IR12000_wav" },
    { 22050.0, 2367, "IR22050_wav" },
    { 24000.0, 2576, "IR24000_wav" },
    { 32000.0, 3435, "IR32000_wav" },
    { 44100.0, 4735, "IR44100_wav" },
    { 48000.0, 5153, "IR48000_wav" },
    { 64000.0, 6871, "IR64000_wav" },
    { 88200.0, 9470, "IR88200_wav" },
    { 96000.0, 10307, "IR96000_wav" },
    { 176400.0, 18940, "IR176400_wav" },
    { 192000.0, 20614, "IR192000_wav" },
};

// Widens the samples to double, which is exact for a float, so comparing two of these vectors
// still compares the samples themselves.
std::vector<double> channelZero (const juce::AudioBuffer<float>& buffer)
{
    const auto* samples = buffer.getReadPointer (0);
    return { samples, samples + buffer.getNumSamples() };
}
} // namespace

TEST (ImpulseResponseBank, EveryTableRateLoadsItsOwnResourceAndItMeetsTheFigures)
{
    ImpulseResponseBank bank;

    for (const auto& entry : table)
    {
        int size = 0;
        const auto* bytes = ResponseData::getNamedResource (entry.resourceName, size);
        const auto* found = ImpulseResponseBank::findExact (entry.rate);
        ASSERT_NE (found, nullptr) << entry.resourceName;
        // Comparing addresses, not contents, shows that the lookup points at the embedded bytes
        // themselves.
        EXPECT_EQ (found->data, bytes) << entry.resourceName;
        EXPECT_EQ (found->size, size) << entry.resourceName;
        EXPECT_EQ (found->sampleRate, entry.rate) << entry.resourceName;

        juce::AudioBuffer<float> decoded;
        EXPECT_EQ (bank.decode (bytes, (size_t) size, decoded), entry.rate) << entry.resourceName;

        juce::AudioBuffer<float> response;
        bank.load (entry.rate, response);
        ASSERT_EQ (response.getNumChannels(), 1) << entry.resourceName;
        ASSERT_EQ (response.getNumSamples(), entry.frames) << entry.resourceName;
        // No tolerance: at a table rate load must hand over the decoded samples unchanged, without
        // a pass through the resampler.
        EXPECT_EQ (channelZero (response), channelZero (decoded)) << entry.resourceName;

        // Measured exactly as the design program measures the files, as a check of this helper too.
        const auto figures = responsefigures::measure (channelZero (response), entry.rate, 0.0);
        EXPECT_TRUE (responsefigures::failures (figures, 0.0).empty()) << entry.resourceName << responsefigures::listed (responsefigures::failures (figures, 0.0));
    }
}

TEST (ImpulseResponseBank, OnlyAnExactRateSelectsAResourceAndOthersResampleFromTheNextOneUp)
{
    // 44099.999999 shows that the match has no tolerance. NaN compares unequal to every rate, so
    // it finds nothing either.
    for (const auto rate : { 44100.5, 44099.999999, 8000.0, 37800.0, 0.0, std::numeric_limits<double>::quiet_NaN() })
        EXPECT_EQ (ImpulseResponseBank::findExact (rate), nullptr) << "rate " << rate;

    // The source is the lowest table rate that is not below the one asked for, so 16000 passes
    // over 12000 and takes 22050. Above the top of the table there is none, and 192000 serves
    // instead.
    const std::pair<double, double> sources[] = {
        { 1000.0, 11025.0 },
        { 8000.0, 11025.0 },
        { 11025.5, 12000.0 },
        { 16000.0, 22050.0 },
        { 37800.0, 44100.0 },
        { 44100.5, 48000.0 },
        { 176399.0, 176400.0 },
        { 192000.5, 192000.0 },
        { 768000.0, 192000.0 },
    };

    for (const auto& [rate, sourceRate] : sources)
        EXPECT_EQ (ImpulseResponseBank::findSource (rate).sampleRate, sourceRate) << "rate " << rate;
}

TEST (ImpulseResponseBank, DecodesBothRiffLengthConventions)
{
    int size = 0;
    const auto* bytes = ResponseData::getNamedResource ("IR44100_wav", size);
    // The block holds its own copy, so the length can be patched without touching the embedded
    // resource.
    juce::MemoryBlock wholeLength (bytes, (size_t) size);
    // Bytes 4 to 7 of a RIFF file hold its length in little-endian order. By the standard this
    // leaves out the first 8 bytes; the patched copy states the whole size, and must decode to the
    // same 4735 samples.
    auto* riffLength = static_cast<char*> (wholeLength.getData()) + 4;
    ASSERT_EQ (juce::ByteOrder::littleEndianInt (riffLength), (juce::uint32) size - 8);
    const auto fileLength = juce::ByteOrder::swapIfBigEndian ((juce::uint32) size);
    std::memcpy (riffLength, &fileLength, sizeof (fileLength));

    ImpulseResponseBank bank;
    juce::AudioBuffer<float> standard;
    juce::AudioBuffer<float> stretched;
    EXPECT_EQ (bank.decode (bytes, (size_t) size, standard), 44100.0);
    EXPECT_EQ (bank.decode (wholeLength.getData(), wholeLength.getSize(), stretched), 44100.0);

    ASSERT_EQ (stretched.getNumSamples(), 4735);
    EXPECT_EQ (channelZero (stretched), channelZero (standard));
}

TEST (ImpulseResponseBank, UnreadableBytesAndUnservedRatesGiveAnEmptyResponse)
{
    ImpulseResponseBank bank;
    juce::AudioBuffer<float> response (2, 100);
    const char garbage[] = "RIFF\x04\0\0\0WAVEnothing here";
    EXPECT_EQ (bank.decode (garbage, sizeof (garbage), response), 0.0);
    EXPECT_EQ (response.getNumChannels(), 1);
    EXPECT_EQ (response.getNumSamples(), 0);

    const double unserved[] = { 0.0, -44100.0, 999.0, 768000.5, 1.0e300, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity() };

    for (const auto rate : unserved)
    {
        response.setSize (1, 100);
        bank.load (rate, response);
        EXPECT_EQ (response.getNumChannels(), 1) << "rate " << rate;
        EXPECT_EQ (response.getNumSamples(), 0) << "rate " << rate;
        EXPECT_EQ (ImpulseResponseBank::shareSpectra (rate, 64)->getSegmentCount(), 0u) << "rate " << rate;
    }
}

TEST (ImpulseResponseBank, SharesOneCopyOfTheSpectraPerRateAndPartitionUntilTheLastHolderLetsGo)
{
    auto first = ImpulseResponseBank::shareSpectra (48000.0, 64);
    auto second = ImpulseResponseBank::shareSpectra (48000.0, 64);
    EXPECT_EQ (first, second);
    EXPECT_EQ (first->getLength(), 5153u);
    EXPECT_NE (ImpulseResponseBank::shareSpectra (96000.0, 64), first);
    EXPECT_NE (ImpulseResponseBank::shareSpectra (48000.0, 32), first);
    EXPECT_NE (ImpulseResponseBank::shareSpectra (47999.0, 64), first);

    const std::weak_ptr<const ResponseSpectra> watch = first;
    first.reset();
    EXPECT_FALSE (watch.expired());
    second.reset();
    EXPECT_TRUE (watch.expired());

    // Made again for the next holder, the same response.
    EXPECT_EQ (ImpulseResponseBank::shareSpectra (48000.0, 64)->getSegmentCount(), (5153u + 63u) / 64u);
}

TEST (ImpulseResponseBank, ResampledResponsesKeepTheDurationAndTheScaleOfTheEmbeddedOnes)
{
    ImpulseResponseBank bank;

    // The rates cover both directions: 8000 is reduced from 11025, while 384000 is raised from
    // 192000.
    for (const auto rate : { 8000.0, 16000.0, 37800.0, 44100.5, 352800.0, 384000.0, 768000.0 })
    {
        juce::AudioBuffer<float> response;
        bank.load (rate, response);
        const auto samples = channelZero (response);

        // The response lasts as long as the embedded ones; past that only the resampling filter's
        // spread of its ringing end remains, and that dies away.
        const auto duration = (size_t) std::ceil (0.1074 * rate);
        // Strictly longer, so that samples.back() and the loop below look at the spread past the
        // end. At 8000 Hz the duration is ceil (859.2) = 860 samples.
        ASSERT_GT (samples.size(), duration) << "rate " << rate;
        EXPECT_LT (std::abs (samples.back()), 1.0e-6) << "rate " << rate;

        for (auto i = duration; i < samples.size(); ++i)
            ASSERT_LT (std::abs (samples[i]), responsefigures::lastSampleRange[1]) << "rate " << rate << ", sample " << i;

        // The same per-sample scale: the sum grows with the rate as the embedded responses' sums do.
        const auto sum = std::accumulate (samples.begin(), samples.end(), 0.0);
        // At 384000 Hz, for example, the sum must be about 8.7 times the one at 44100 Hz.
        const auto targetSum = responsefigures::sumAtReferenceRate * rate / 44100.0;
        EXPECT_NEAR (sum / targetSum, 1.0, responsefigures::sumTolerance) << "rate " << rate;
    }
}
