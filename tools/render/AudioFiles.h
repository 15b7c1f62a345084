#pragma once

#include "SoundFileReader.h"

/** Opens the renderer's inputs, checking what can be checked so that a file it cannot use gives
    a message rather than a crash or a damaged output. */
class AudioFiles final
{
public:
    /** Opens a mono or stereo WAV, RF64, AIFF or FLAC file, whatever its name says, for the
        audio it really holds: a WAV or AIFF header's sizes are checked against the file, a FLAC
        stream's length against its frames. Fails for a file with no audio. A named pipe or a
        terminal's device is read once, as standard input is. */
    juce::Result openReader (const juce::File& file, std::unique_ptr<SoundFileReader>& reader);

    /** Opens a WAV (or any of the formats) arriving on standard input. */
    juce::Result openStandardInput (std::unique_ptr<SoundFileReader>& reader);

    /** True for a named pipe or a device (/dev/stdin, a process substitution): read once, with
        no size to go by. */
    static bool isPipe (const juce::File& file);

    /** What the last open took differently from what the file's header claims. */
    const juce::StringArray& getWarnings() const;

    /** The metadata of the file the last openReader opened (its header's, even where the audio
        comes through a mended header), or of the pipe. */
    const Metadata& getMetadata() const;

private:
    juce::Result openPipe (const juce::String& name, int descriptor, bool closeWhenDone, std::unique_ptr<SoundFileReader>& reader);
    static juce::Result checkInputFile (const juce::File& file);
    static juce::Result checkOpened (const juce::String& name, const SoundFileReader* reader);
    static juce::String describeUnreadable (const juce::String& name, const juce::MemoryBlock& header, const juce::String& problem);
    static Metadata readMetadata (const juce::File& file);
    void limitToDecodedLength (const juce::File& file, SoundFileReader& reader);

    juce::StringArray warnings;
    Metadata metadata;
};
