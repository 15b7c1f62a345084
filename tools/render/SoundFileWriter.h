#pragma once

#include "FileFormat.h"
#include "Metadata.h"
#include "SampleWriter.h"

/** A WAV (RF64 beyond 4 GiB), AIFF/AIFF-C or FLAC file written through libsndfile. */
class SoundFileWriter final : public SampleWriter
{
public:
    struct Layout
    {
        FileFormat::Container container;
        SampleFormat format;
        bool dither;
        double sampleRate;
        int channels;
        /** The samples per channel to come, which decide between WAV and RF64; -1 when unknown. */
        juce::int64 frames;
    };

    ~SoundFileWriter() override;

    /** Creates file and hands it metadata; nullptr with problem set when libsndfile cannot. */
    static std::unique_ptr<SoundFileWriter> create (const juce::File& file, const Layout& layout, const Metadata& metadata, juce::String& problem);

    bool write (const juce::AudioBuffer<float>& buffer, int count) override;
    bool finish() override;

private:
    SoundFileWriter (SNDFILE* file, const Layout& layout);

    SNDFILE* file;
};
