#include "ImpulseResponseBank.h"

#include "BandLimitedResampler.h"
#include <ResponseData.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace
{
using Resource = ImpulseResponseBank::Resource;

// Ascending, so the first rate at or above another is its nearest source for resampling.
const std::array<Resource, 12> resources { {
    { 11025.0, ResponseData::IR11025_wav, ResponseData::IR11025_wavSize },
    { 12000.0, ResponseData::IR12000_wav, ResponseData::IR12000_wavSize },
    { 22050.0, ResponseData::IR22050_wav, ResponseData::IR22050_wavSize },
    { 24000.0, ResponseData::IR24000_wav, ResponseData::IR24000_wavSize },
    { 32000.0, ResponseData::IR32000_wav, ResponseData::IR32000_wavSize },
    { 44100.0, ResponseData::IR44100_wav, ResponseData::IR44100_wavSize },
    { 48000.0, ResponseData::IR48000_wav, ResponseData::IR48000_wavSize },
    { 64000.0, ResponseData::IR64000_wav, ResponseData::IR64000_wavSize },
    { 88200.0, ResponseData::IR88200_wav, ResponseData::IR88200_wavSize },
    { 96000.0, ResponseData::IR96000_wav, ResponseData::IR96000_wavSize },
    { 176400.0, ResponseData::IR176400_wav, ResponseData::IR176400_wavSize },
    { 192000.0, ResponseData::IR192000_wav, ResponseData::IR192000_wavSize },
} };

// The spectra in use, by rate and partition. An entry stays behind its freed spectra until a later
// call clears it, so that no release ever has to take the lock.
struct SharedSpectra
{
    std::mutex lock;
    std::map<std::pair<double, size_t>, std::weak_ptr<const ResponseSpectra>> inUse;

    void forgetFreed()
    {
        for (auto entry = inUse.begin(); entry != inUse.end();)
            entry = entry->second.expired() ? inUse.erase (entry) : std::next (entry);
    }
};

SharedSpectra& sharedSpectra()
{
    static SharedSpectra shared;
    return shared;
}

std::shared_ptr<const ResponseSpectra> makeSpectra (double sampleRate, size_t blockSize)
{
    juce::AudioBuffer<float> response;
    ImpulseResponseBank().load (sampleRate, response);
    return ResponseSpectra::make (blockSize, response.getReadPointer (0), (size_t) response.getNumSamples());
}

bool isServedRate (double sampleRate)
{
    return sampleRate >= ImpulseResponseBank::lowestSampleRate && sampleRate <= ImpulseResponseBank::highestSampleRate;
}

// Linear phase keeps the response's timing, and the filter keeps the passband flat up to 90 % of
// the lower half-rate. Resampling starts from a rate at or above the target where it can, so going
// down only drops content above the new half-rate, never invents any. An interpolating resampler
// keeps the per-sample scale: full scale stays 1.0 and the sum grows with the rate as the embedded
// responses' sums do, which is what the wet gain law of 44100 / rate assumes. The response is not
// renormalised to its peak afterwards: band-limiting moves the peak, and rescaling by it would move
// the gain at every frequency. The response ends while still ringing, and the filter spreads that
// end beyond it; silence appended to the source keeps the spread, without which the sum, and with
// it the lowest frequencies, would drift.
void resample (const juce::AudioBuffer<float>& source, double sourceRate, double targetRate, juce::AudioBuffer<float>& target)
{
    const auto padding = (int) std::ceil (BandLimitedResampler::reach * sourceRate / juce::jmin (sourceRate, targetRate));
    std::vector<float> padded ((size_t) (source.getNumSamples() + padding));
    std::copy_n (source.getReadPointer (0), source.getNumSamples(), padded.begin());

    const auto resampled = BandLimitedResampler::resample (padded.data(), padded.size(), sourceRate, targetRate);
    target.setSize (1, (int) resampled.size());
    std::copy (resampled.begin(), resampled.end(), target.getWritePointer (0));
}
} // namespace

const ImpulseResponseBank::Resource* ImpulseResponseBank::findExact (double sampleRate)
{
    for (const auto& resource : resources)
        if (resource.sampleRate == sampleRate)
            return &resource;

    return nullptr;
}

const ImpulseResponseBank::Resource& ImpulseResponseBank::findSource (double sampleRate)
{
    for (const auto& resource : resources)
        if (resource.sampleRate >= sampleRate)
            return resource;

    return resources.back();
}

void ImpulseResponseBank::load (double sampleRate, juce::AudioBuffer<float>& response)
{
    if (! isServedRate (sampleRate))
    {
        response.setSize (1, 0);
        return;
    }

    if (const auto* exact = findExact (sampleRate))
    {
        decode (exact->data, (size_t) exact->size, response);
        return;
    }

    const auto& source = findSource (sampleRate);
    juce::AudioBuffer<float> sourceResponse;
    decode (source.data, (size_t) source.size, sourceResponse);
    resample (sourceResponse, source.sampleRate, sampleRate, response);
}

std::shared_ptr<const ResponseSpectra> ImpulseResponseBank::shareSpectra (double sampleRate, size_t blockSize)
{
    // A rate the bank does not serve (NaN among them, which no ordered key can hold) has no response to share.
    if (! isServedRate (sampleRate))
        return makeSpectra (sampleRate, blockSize);

    auto& shared = sharedSpectra();
    const std::scoped_lock lock (shared.lock);
    shared.forgetFreed();
    auto& entry = shared.inUse[{ sampleRate, blockSize }];

    if (auto spectra = entry.lock())
        return spectra;

    auto spectra = makeSpectra (sampleRate, blockSize);
    entry = spectra;
    return spectra;
}

double ImpulseResponseBank::decode (const void* data, size_t size, juce::AudioBuffer<float>& response)
{
    response.setSize (1, 0);
    const std::unique_ptr<juce::AudioFormatReader> reader (wavFormat.createReaderFor (new juce::MemoryInputStream (data, size, false), true));

    if (reader == nullptr || reader->numChannels == 0)
        return 0.0;

    // A frame takes at least a byte, so a data chunk that claims more frames than the file has
    // bytes is cut to what it can hold.
    const auto mostFrames = (juce::int64) juce::jmin (size, (size_t) std::numeric_limits<int>::max());
    const auto length = (int) juce::jlimit ((juce::int64) 0, mostFrames, reader->lengthInSamples);
    response.setSize ((int) reader->numChannels, length);
    reader->read (&response, 0, length, 0, true, true);
    return reader->sampleRate;
}
