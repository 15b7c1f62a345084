#pragma once

#include "RenderSettings.h"

#include <juce_audio_formats/juce_audio_formats.h>

/** The file formats the renderer reads and writes (WAV, AIFF, FLAC), and the checks that turn a
    file it cannot use into a message rather than a crash or a damaged output. */
class AudioFiles final
{
public:
    AudioFiles();

    /** Opens a mono or stereo file in one of the formats, whatever its name says, for the audio
        it really holds: a WAV or AIFF header's sizes are checked against the file, a FLAC
        stream's length against its frames. Fails for a file with no audio. */
    juce::Result openReader (const juce::File& file, std::unique_ptr<juce::AudioFormatReader>& reader);

    /** What the last openReader took differently from what the file's header claims. */
    const juce::StringArray& getWarnings() const;

    /** The registered format a reader came from. */
    juce::AudioFormat& formatOf (const juce::AudioFormatReader& reader);

    /** Checks that file's name suits format, the format the output is written in. */
    static juce::Result checkOutputName (const juce::File& file, juce::AudioFormat& format);

    /** The sample format to write: the one asked for, else the nearest to the reader's; fails
        when the format cannot hold the one asked for. */
    static juce::Result chooseBits (const std::optional<RenderSettings::Bits>& requested, const juce::AudioFormatReader& reader, juce::AudioFormat& format, int& bitsPerSample);

    /** A writer for format into file (the temporary file beside the output) with the reader's
        rate and channels. */
    static juce::Result createWriter (juce::AudioFormat& format, const juce::File& file, const juce::AudioFormatReader& reader, int bitsPerSample, std::unique_ptr<juce::AudioFormatWriter>& writer);

private:
    static juce::Result checkInputFile (const juce::File& file);
    void limitToDecodedLength (const juce::File& file, juce::AudioFormatReader& reader);

    juce::AudioFormatManager manager;
    juce::StringArray warnings;

    JUCE_DECLARE_NON_COPYABLE (AudioFiles)
};
