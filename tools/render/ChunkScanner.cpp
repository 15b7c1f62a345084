#include "ChunkScanner.h"

namespace
{
constexpr juce::uint32 unfinishedSize = 0xffffffff;
// What a plain RIFF or AIFF header can state; anything longer would be a different format.
constexpr juce::int64 largestAudio = 0xfff00000;
// Real format chunks hold under 100 bytes. The chunk is read into memory whole, so its size, which a
// damaged or hostile file decides, is bounded here.
constexpr juce::uint32 largestFormat = 65536;
// The header written holds the outer chunk's type, the format chunk with its pad byte and the
// audio chunk's start: every size in it fits the 32 bits the formats give it.
static_assert (4 + 8 + largestFormat + 1 + 8 + 8 + largestAudio <= 0xffffffff);

bool isPlausibleId (const char* id)
{
    for (int i = 0; i < 4; ++i)
        if (id[i] < 0x20 || id[i] > 0x7e)
            return false;

    return id[0] != ' ';
}
} // namespace

/** Random access to the file's bytes in the byte order of its format. */
class ChunkScanner::Reader final
{
public:
    Reader (juce::InputStream& streamToUse, bool isBigEndian)
        : stream (streamToUse)
        , size (streamToUse.getTotalLength())
        , bigEndian (isBigEndian)
    {
    }

    juce::int64 fileSize() const { return size; }
    bool isBigEndian() const { return bigEndian; }

    bool idAt (juce::int64 position, char* id) const
    {
        return position + 4 <= size && stream.setPosition (position) && stream.read (id, 4) == 4;
    }

    bool idIs (juce::int64 position, const char* expected) const
    {
        char id[4];
        return idAt (position, id) && std::memcmp (id, expected, 4) == 0;
    }

    juce::uint32 u32At (juce::int64 position) const
    {
        unsigned char bytes[4] = {};

        if (stream.setPosition (position))
            stream.read (bytes, 4);

        return bigEndian ? juce::ByteOrder::bigEndianInt (bytes) : juce::ByteOrder::littleEndianInt (bytes);
    }

    juce::uint16 u16At (juce::int64 position) const
    {
        unsigned char bytes[2] = {};

        if (stream.setPosition (position))
            stream.read (bytes, 2);

        return bigEndian ? juce::ByteOrder::bigEndianShort (bytes) : juce::ByteOrder::littleEndianShort (bytes);
    }

    juce::MemoryBlock bytesAt (juce::int64 position, size_t count) const
    {
        juce::MemoryBlock block (count, true);

        if (stream.setPosition (position))
            stream.read (block.getData(), (int) count);

        return block;
    }

    /** Where the chunk after the one at position starts. Writers that forget the pad byte after
        an odd size are common enough: when no chunk starts after the pad but one starts where
        the pad should be, that is the next one. */
    juce::int64 nextChunk (juce::int64 position, juce::uint32 chunkSize) const
    {
        const auto next = position + 8 + (juce::int64) chunkSize + (chunkSize & 1);
        char id[4];

        if ((chunkSize & 1) != 0 && ! (idAt (next, id) && isPlausibleId (id)) && idAt (next - 1, id) && isPlausibleId (id))
            return next - 1;

        return next;
    }

    /** True when everything from position to the end of the file is whole chunks. */
    bool holdsOnlyChunks (juce::int64 position) const
    {
        char id[4];

        while (position + 8 <= size)
        {
            if (! (idAt (position, id) && isPlausibleId (id)))
                return false;

            position = nextChunk (position, u32At (position + 4));
        }

        return position == size || position == size + 1;
    }

private:
    juce::InputStream& stream;
    const juce::int64 size;
    const bool bigEndian;
};

ChunkScanner::Layout ChunkScanner::refuse (const juce::String& problem)
{
    Layout layout;
    layout.problem = problem;
    return layout;
}

std::optional<ChunkScanner::Layout> ChunkScanner::scan (juce::InputStream& file)
{
    const auto layout = scanChunks (file);
    file.setPosition (0);
    return layout;
}

std::optional<ChunkScanner::Layout> ChunkScanner::scanChunks (juce::InputStream& file)
{
    Reader littleEndian (file, false);

    if (littleEndian.idIs (0, "RIFF") && littleEndian.idIs (8, "WAVE"))
        return scanWave (littleEndian);

    Reader bigEndian (file, true);

    if (bigEndian.idIs (0, "FORM") && (bigEndian.idIs (8, "AIFF") || bigEndian.idIs (8, "AIFC")))
        return scanAiff (bigEndian, bigEndian.idIs (8, "AIFC"));

    return std::nullopt;
}

std::optional<ChunkScanner::FoundChunks> ChunkScanner::findChunks (const Reader& reader, const char* formatId, const char* audioId, juce::uint32 smallestFormat)
{
    std::optional<Chunk> format, audio;

    for (juce::int64 position = 12; position + 8 <= reader.fileSize() && ! (format && audio);)
    {
        const Chunk chunk { position, reader.u32At (position + 4) };

        if (reader.idIs (position, formatId) && ! format)
            format = chunk;
        else if (reader.idIs (position, audioId) && ! audio)
            audio = chunk;

        position = reader.nextChunk (position, chunk.size);
    }

    if (! format || ! audio || format->size < smallestFormat || format->start + 8 + format->size > reader.fileSize())
        return std::nullopt;

    return FoundChunks { *format, *audio };
}

std::optional<ChunkScanner::Layout> ChunkScanner::refuseLargeFormat (const Chunk& format, const char* name)
{
    if (format.size <= largestFormat)
        return std::nullopt;

    return refuse ("has a format (" + juce::String (name) + ") chunk of " + juce::String (format.size) + " bytes, more than the "
                   + juce::String (largestFormat) + " a format chunk may hold");
}

std::optional<ChunkScanner::Layout> ChunkScanner::scanWave (Reader& reader)
{
    const auto found = findChunks (reader, "fmt ", "data", 16);

    if (! found)
        return refuse ("has no format (fmt) and audio (data) chunk inside the file");

    const auto& [format, data] = *found;

    if (auto refused = refuseLargeFormat (format, "fmt"))
        return refused;

    Layout layout;
    layout.audioStart = data.start + 8;
    const auto unfinished = data.size == unfinishedSize || (data.size == 0 && ! reader.holdsOnlyChunks (layout.audioStart));
    layout.audioBytes = audioLength (reader, "WAV data", layout.audioStart, data.size, unfinished, layout.warnings);
    layout.header = writeHeader (reader, "WAVE", "fmt ", reader.bytesAt (format.start + 8, format.size), "data", layout.audioBytes);
    return layout;
}

std::optional<ChunkScanner::Layout> ChunkScanner::scanAiff (Reader& reader, bool compressed)
{
    const auto found = findChunks (reader, "COMM", "SSND", 18);

    if (! found)
        return refuse ("has no format (COMM) and audio (SSND) chunk inside the file");

    const auto& [common, sound] = *found;

    if (auto refused = refuseLargeFormat (common, "COMM"))
        return refused;

    const auto channels = (int) reader.u16At (common.start + 8);
    const auto bits = (int) reader.u16At (common.start + 14);
    // The frame size as JUCE's AIFF reader reckons it.
    const auto frameBytes = (juce::int64) channels * bits / 8;

    if (frameBytes <= 0)
        return refuse ("gives no channels or no sample size");

    // The audio follows an 8-byte preamble whose first field skips further bytes.
    const auto offset = (juce::int64) reader.u32At (sound.start + 8);
    Layout layout;
    layout.audioStart = sound.start + 16 + offset;
    const auto claimed = juce::jmax ((juce::int64) 0, (juce::int64) sound.size - 8 - offset);
    const auto unfinished = sound.size == unfinishedSize || (sound.size == 0 && ! reader.holdsOnlyChunks (sound.start + 8));
    auto frames = audioLength (reader, "AIFF SSND", layout.audioStart, claimed, unfinished, layout.warnings) / frameBytes;

    // The frame count in COMM bounds the audio too, unless it was never written.
    const auto declaredFrames = reader.u32At (common.start + 10);

    if (declaredFrames != 0 && declaredFrames != unfinishedSize)
        frames = juce::jmin (frames, (juce::int64) declaredFrames);

    layout.audioBytes = frames * frameBytes;

    auto commonBytes = reader.bytesAt (common.start + 8, common.size);
    const auto framesField = juce::ByteOrder::swapIfLittleEndian ((juce::uint32) frames);
    commonBytes.copyFrom (&framesField, 2, 4);
    layout.header = writeHeader (reader, compressed ? "AIFC" : "AIFF", "COMM", commonBytes, "SSND", layout.audioBytes);
    return layout;
}

juce::MemoryBlock ChunkScanner::writeHeader (const Reader& reader, const char* formType, const char* formatId, const juce::MemoryBlock& formatBytes, const char* audioId, juce::int64 audioBytes)
{
    const auto bigEndian = reader.isBigEndian();
    // An AIFF's audio chunk starts with its offset and block size, both 0 here.
    const auto preamble = bigEndian ? 8 : 0;
    const auto padding = (int) (formatBytes.getSize() & 1);
    juce::MemoryOutputStream header;
    const auto writeId = [&header] (const char* id)
    { header.write (id, 4); };
    const auto writeSize = [&header, bigEndian] (juce::int64 size)
    {
        const auto field = bigEndian ? juce::ByteOrder::swapIfLittleEndian ((juce::uint32) size) : juce::ByteOrder::swapIfBigEndian ((juce::uint32) size);
        header.write (&field, 4);
    };

    writeId (bigEndian ? "FORM" : "RIFF");
    writeSize (4 + 8 + (juce::int64) formatBytes.getSize() + padding + 8 + preamble + audioBytes);
    writeId (formType);
    writeId (formatId);
    writeSize ((juce::int64) formatBytes.getSize());
    header << formatBytes;
    header.writeRepeatedByte (0, (size_t) padding);
    writeId (audioId);
    writeSize (preamble + audioBytes);
    header.writeRepeatedByte (0, (size_t) preamble);
    return header.getMemoryBlock();
}

juce::int64 ChunkScanner::audioLength (const Reader& reader, const char* name, juce::int64 start, juce::int64 claimed, bool unfinished, juce::StringArray& warnings)
{
    const auto available = juce::jlimit ((juce::int64) 0, largestAudio, reader.fileSize() - start);
    const juce::String chunk (name);

    if (unfinished)
    {
        if (available > 0)
            warnings.add ("the " + chunk + " chunk's size is " + (claimed == 0 ? juce::String ("0") : juce::String ("0xFFFFFFFF"))
                          + ", left by a writer that never finished the header; reading the " + juce::String (available)
                          + " bytes to the end of the file");

        return available;
    }

    if (claimed > available)
    {
        warnings.add ("the " + chunk + " chunk claims " + juce::String (claimed) + " bytes, but the file holds only " + juce::String (available)
                      + " after its start; reading those");
        return available;
    }

    return claimed;
}
