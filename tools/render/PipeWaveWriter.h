#pragma once

#include "SampleWriter.h"

/** A WAV file written once from start to end into a pipe, which cannot go back to fill in the
    sizes: its header says "unspecified" as sox writes it (0x7ffff000 bytes of audio), which sox,
    ffmpeg and libsndfile take as "read to the end", whatever the true length, 4 GiB and more
    included. Floats get the 18-byte format chunk and the fact chunk that sox expects. */
class PipeWaveWriter final : public SampleWriter
{
public:
    /** Writes into descriptor (left open); the header goes out with the first samples. */
    PipeWaveWriter (int descriptor, const SampleFormat& format, bool dither, double sampleRate, int channels);

    bool write (const juce::AudioBuffer<float>& buffer, int count) override;
    bool finish() override;

    /** The header for the format, rate and channels, as written. */
    static juce::MemoryBlock header (const SampleFormat& format, double sampleRate, int channels);

private:
    bool send (const void* data, size_t size);
    void pack (int count);

    const int descriptor;
    const double sampleRate;
    bool headerSent = false;
    juce::MemoryOutputStream bytes;
};
