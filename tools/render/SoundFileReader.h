#pragma once

#include "FileFormat.h"
#include "Metadata.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <sndfile.h>

/** A WAV, RF64, AIFF or FLAC file read through libsndfile from start to end, as floats in which
    every integer sample keeps its exact value: a b-bit sample s reads as s / 2^(b-1), the scale
    SampleQuantiser inverts. Reads from a stream (a file, or a file with its header mended) or
    from a pipe, whose length is known only once it ends. */
class SoundFileReader final
{
public:
    ~SoundFileReader();

    /** Opens the audio in stream; nullptr with problem set when libsndfile cannot read it or
        it is none of the four formats. */
    static std::unique_ptr<SoundFileReader> open (std::unique_ptr<juce::InputStream> stream, juce::String& problem);

    /** Opens the audio on the file descriptor, a pipe. Closes the descriptor when done if asked
        to, also when it fails. */
    static std::unique_ptr<SoundFileReader> openPipe (int descriptor, bool closeWhenDone, juce::String& problem);

    /** Reads the next count samples of every channel into buffer from its start; where the audio
        ends before, the rest is silence. Returns the samples per channel read. Allocates. */
    int read (juce::AudioBuffer<float>& buffer, int count);

    /** Goes back to the first sample; false for a pipe. */
    bool rewind();

    double getSampleRate() const;
    int getNumChannels() const;

    /** The samples per channel, or -1 for a pipe, whose header's count is only a guess. */
    juce::int64 getLength() const;

    /** Takes fewer samples than the header gives, where the audio ends before. */
    void limitLength (juce::int64 samples);

    FileFormat::Container getContainer() const;

    /** The samples' format; a decoded one (µ-law, ADPCM ...) counts as 16-bit. */
    SampleFormat getSampleFormat() const;

    /** The codec the samples were decoded from ("µ-law"), empty for plain samples. */
    juce::String getCodecName() const;

    const Metadata& getMetadata() const;

private:
    SoundFileReader (SNDFILE* file, const SF_INFO& info, std::unique_ptr<juce::InputStream> stream, juce::int64 length);

    static std::unique_ptr<SoundFileReader> check (SNDFILE* file, const SF_INFO& info, std::unique_ptr<juce::InputStream> stream, juce::String& problem);
    sf_count_t readInterleaved (sf_count_t frames);

    SNDFILE* const file;
    const SF_INFO info;
    std::unique_ptr<juce::InputStream> source;
    std::unique_ptr<SF_VIRTUAL_IO> io;
    Metadata metadata;
    juce::int64 length;
    juce::int64 position = 0;
    std::vector<int> integers;
    std::vector<float> floats;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SoundFileReader)
};
