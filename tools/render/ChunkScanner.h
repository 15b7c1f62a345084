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

    /** The first format and the first audio chunk. */
    struct FoundChunks
    {
        Chunk format, audio;
    };

    class Reader;

    /** Both chunks, when each is found before a size runs past the end and the format chunk holds
        at least smallestFormat bytes inside the file. */
    static std::optional<FoundChunks> findChunks (const Reader& reader, const char* formatId, const char* audioId, juce::uint32 smallestFormat);
    static std::optional<Layout> scanChunks (juce::InputStream& file);
    static Layout refuse (const juce::String& problem);
    /** A refusal of a format chunk too large for one; empty for any other. */
    static std::optional<Layout> refuseLargeFormat (const Chunk& format, const char* name);
    static std::optional<Layout> scanWave (Reader& reader);
    static std::optional<Layout> scanAiff (Reader& reader, bool compressed);
    /** The outer chunk of the reader's format holding the format chunk and then the start of an
        audio chunk of audioBytes. */
    static juce::MemoryBlock writeHeader (const Reader& reader, const char* formType, const char* formatId, const juce::MemoryBlock& formatBytes, const char* audioId, juce::int64 audioBytes);
    static juce::int64 audioLength (const Reader& reader, const char* name, juce::int64 start, juce::int64 claimed, bool unfinished, juce::StringArray& warnings);
};
