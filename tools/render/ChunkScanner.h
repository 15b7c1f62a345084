#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** Finds the format and audio chunks of a WAV (RIFF) or AIFF/AIFC file without believing a size
    that runs past the file's end, and writes a header for the audio the file really holds. A
    recorder that crashed leaves its sizes at 0 or 0xFFFFFFFF, and one corrupted byte can make a
    size claim gigabytes; JUCE's readers take those sizes as they stand. */
class ChunkScanner final
{
public:
    struct Layout
    {
        /** A well-formed header (the file's own format chunk, true sizes) that the audio follows. */
        juce::MemoryBlock header;
        /** Where the audio starts in the file, and its length in bytes. */
        juce::int64 audioStart = 0;
        juce::int64 audioBytes = 0;
        /** What was taken differently from what the header claims, one line each. */
        juce::StringArray warnings;
        /** Why the file cannot be read, when it cannot; the rest is then empty. */
        juce::String problem;
    };

    /** Reads the chunks of file and leaves it at its start. Empty when it is not a RIFF WAVE or
        AIFF file (a FLAC, an RF64): JUCE's readers then judge it alone. */
    static std::optional<Layout> scan (juce::InputStream& file);

private:
    struct Chunk
    {
        juce::int64 start = 0;
        juce::uint32 size = 0;
    };

    /** The first format and the first audio chunk, each when found before a size runs past the end. */
    struct FoundChunks
    {
        std::optional<Chunk> format, audio;
    };

    class Reader;

    static FoundChunks findChunks (const Reader& reader, const char* formatId, const char* audioId);
    static std::optional<Layout> scanChunks (juce::InputStream& file);
    static Layout refuse (const juce::String& problem);
    static std::optional<Layout> scanWave (Reader& reader);
    static std::optional<Layout> scanAiff (Reader& reader, bool compressed);
    static juce::int64 audioLength (const Reader& reader, const char* name, juce::int64 start, juce::int64 claimed, bool unfinished, juce::StringArray& warnings);
};
