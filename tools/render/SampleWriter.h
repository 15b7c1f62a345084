#pragma once

#include "SampleFormat.h"
#include "SampleQuantiser.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>
#include <vector>

/** Where a render's samples go, in a given sample format: a file (SoundFileWriter) or a pipe
    (PipeWaveWriter). Integer formats go through a SampleQuantiser, so both round, dither and
    count clipped samples alike. */
class SampleWriter
{
public:
    virtual ~SampleWriter() = default;

    /** Writes the first count samples of every channel of buffer; false when the output takes
        no more (a full disk, a closed pipe). */
    virtual bool write (const juce::AudioBuffer<float>& buffer, int count) = 0;

    /** Completes the output (its headers); false when that fails. */
    virtual bool finish() = 0;

    /** How many integer samples were limited to full scale. */
    juce::int64 getClippedSamples() const;

protected:
    SampleWriter (const SampleFormat& format, bool dither, int channels);

    /** The block interleaved: integers (bits wide) in integers, floats in floats, as the format is. */
    void interleave (const juce::AudioBuffer<float>& buffer, int count);

    const SampleFormat format;
    const int channels;
    std::vector<int> integers;
    std::vector<float> floats;

private:
    std::optional<SampleQuantiser> quantiser;

    JUCE_DECLARE_NON_COPYABLE (SampleWriter)
};
