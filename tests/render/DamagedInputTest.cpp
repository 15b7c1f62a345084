/*
 * Damages audio files in known ways and checks that the renderer either uses the audio still
 * present or refuses the file. Each case writes an intact file, patches its bytes, runs the
 * renderer and looks for the expected message. A refusal must leave no output file; a render must
 * match, sample for sample, that of an intact file holding just the surviving frames. WAV and AIFF
 * share the patching code, which differs in chunk names, byte order and offsets, while FLAC files
 * are simply cut short.
 */
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

using namespace rendertest;

namespace
{
constexpr double sampleRate = 44100.0;
constexpr int written = 20000;
// Stereo, 16 bits.
constexpr int frameBytes = 4;
// Few enough that the cut falls well inside the 20000 frames written.
constexpr int kept = 1234;
constexpr juce::uint32 beyondTheFile = 0x7ffffff0;
constexpr juce::uint32 twoMebibytes = 2097152;

// The WAV and AIFF cases use every kind. For FLAC, noAudio cuts inside the header and any other
// kind cuts the stream further on.
enum class Damage
{
    truncatedMidFrame,
    sizeBeyondTheFile,
    sizeZero,
    sizeUnfinished,
    chunkPastTheEnd,
    missingPadByte,
    noAudio,
    hugeFormat
};

// One case of the suite. A negative frame count means that the number of surviving frames is not
// known beforehand and is taken from the output.
struct DamagedFile
{
    const char* what;
    const char* extension;
    Damage damage;
    /** The frames the output renders, before the tail; 0 when the file must be refused. */
    int frames;
    /** What the program must say: a warning when it renders, the reason when it refuses. */
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo (const DamagedFile& file, std::ostream* stream)
{
    *stream << file.what;
}

bool isAiff (const DamagedFile& file)
{
    return juce::String (file.extension) == "aif";
}

// The offset of the first chunk with this identifier; the files JUCE writes hold each once.
size_t findChunk (const juce::MemoryBlock& bytes, const char* id)
{
    // Starts behind the 12 bytes of file identifier, size and type. It tries every byte offset
    // instead of walking from chunk to chunk, so it does not depend on the size fields.
    for (size_t i = 12; i + 4 <= bytes.getSize(); ++i)
        if (std::memcmp (static_cast<const char*> (bytes.getData()) + i, id, 4) == 0)
            return i;

    ADD_FAILURE() << "no " << id << " chunk";
    return 0;
}

// Overwrites four bytes in place, so the block keeps its length. WAV stores sizes with the low
// byte first, AIFF with the high byte first.
void putSize (juce::MemoryBlock& bytes, size_t at, juce::uint32 value, bool bigEndian)
{
    const auto field = bigEndian ? juce::ByteOrder::swapIfLittleEndian (value) : juce::ByteOrder::swapIfBigEndian (value);
    bytes.copyFrom (&field, (int) at, 4);
}

// A chunk put before the audio chunk: three bytes that need a pad byte, or a size past the end.
juce::MemoryBlock chunkOf (juce::uint32 size, bool bigEndian)
{
    // Four bytes of identifier, four of size, filled in below, and three of content make 11. The
    // length is passed because the text contains zero bytes.
    juce::MemoryBlock chunk ("note\0\0\0\0abc", 11);
    putSize (chunk, 4, size, bigEndian);
    return chunk;
}

// Damages a stereo 16-bit file JUCE wrote with `written` frames the way the case says.
void damage (const juce::File& file, const DamagedFile& how)
{
    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes));

    if (juce::String (how.extension) == "flac")
    {
        // A 50000-byte file would be cut to 30003 bytes. Twenty bytes end inside the STREAMINFO
        // block, which follows the 4-byte marker and its own 4-byte header and is 34 bytes long.
        const auto size = how.damage == Damage::noAudio ? 20 : bytes.getSize() * 6 / 10 + 3;
        bytes.setSize (size);
        ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));
        return;
    }

    const auto bigEndian = isAiff (how);
    const auto audio = findChunk (bytes, bigEndian ? "SSND" : "data");
    // Samples follow the 8-byte chunk header; in an AIFF, 8 more bytes of offset and block size
    // come first.
    const auto audioStart = audio + (bigEndian ? 16 : 8);
    const auto setSize = [&] (juce::uint32 value)
    {
        putSize (bytes, audio + 4, value, bigEndian);
        // A recorder that never finished its header left the file's size and, in an AIFF, the
        // frame count the same way.
        putSize (bytes, 4, value, bigEndian);

        if (bigEndian)
            putSize (bytes, findChunk (bytes, "COMM") + 10, value, true);
    };

    switch (how.damage)
    {
        case Damage::truncatedMidFrame:
            // Leaves 1234 x 4 + 1 = 4937 bytes of audio. The odd byte belongs to an incomplete
            // frame, which must not be rendered.
            bytes.setSize (audioStart + kept * frameBytes + 1);
            break;
        case Damage::sizeBeyondTheFile:
            putSize (bytes, audio + 4, beyondTheFile, bigEndian);
            break;
        case Damage::sizeZero:
            setSize (0);
            break;
        case Damage::sizeUnfinished:
            setSize (0xffffffff);
            break;
        case Damage::chunkPastTheEnd:
            // The oversized chunk claims everything behind it, the audio chunk included, so no
            // audio chunk can be reached by following the sizes.
            bytes.insert (chunkOf (beyondTheFile, bigEndian).getData(), 11, audio);
            break;
        case Damage::missingPadByte:
            // Chunks start at even offsets, so a size of 3 calls for a fourth, padding byte.
            // Without it the audio chunk starts one byte earlier than its predecessor's size
            // suggests.
            bytes.insert (chunkOf (3, bigEndian).getData(), 11, audio);
            break;
        case Damage::noAudio:
            // The size becomes 0 as in the sizeZero case, but here no audio bytes follow, and that
            // alone separates a refusal from a render.
            bytes.setSize (audioStart);
            setSize (0);
            break;
        case Damage::hugeFormat:
        {
            // The format chunk grown with zeros, its size and the file's telling the truth.
            const auto format = findChunk (bytes, bigEndian ? "COMM" : "fmt ");
            const auto* formatSize = static_cast<const char*> (bytes.getData()) + format + 4;
            // Read before the insertion, which may move the block's memory and leave the pointer
            // dangling.
            const auto size = bigEndian ? juce::ByteOrder::bigEndianInt (formatSize) : juce::ByteOrder::littleEndianInt (formatSize);
            const juce::MemoryBlock zeros (twoMebibytes - size, true);
            // The zeros go to the end of the chunk's content. A 16-byte chunk gets 2097136 of them
            // and so reaches 2097152; the size field lies before that point and keeps its offset.
            bytes.insert (zeros.getData(), zeros.getSize(), format + 8 + size);
            putSize (bytes, format + 4, twoMebibytes, bigEndian);
            // The file's size field does not count its own four bytes or the identifier before it.
            putSize (bytes, 4, (juce::uint32) bytes.getSize() - 8, bigEndian);
            break;
        }
    }

    ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize()));
}

juce::AudioBuffer<float> firstFrames (const juce::AudioBuffer<float>& signal, int frames)
{
    juce::AudioBuffer<float> part (signal.getNumChannels(), frames);

    for (int c = 0; c < signal.getNumChannels(); ++c)
        part.copyFrom (c, 0, signal, c, 0, frames);

    return part;
}
} // namespace

class RenderDamagedInput : public testing::TestWithParam<DamagedFile>
{
};

// The output is exactly the render of an intact file holding the audio the damaged one still has.
TEST_P (RenderDamagedInput, RendersTheAudioPresentOrRefuses)
{
    const auto& how = GetParam();
    const ScratchFolder folder;
    const auto extension = juce::String (".") + how.extension;
    const auto input = folder.file ("in" + extension);
    const auto output = folder.file ("out" + extension);
    const auto signal = makeSignal (2, written, sampleRate);
    writeAudioFile (input, signal, sampleRate, 16);
    damage (input, how);

    const auto run = runRenderer ({ input.getFullPathName(), output.getFullPathName() });
    // Checked for refusals and renders alike, so a damaged file that renders correctly but without
    // its warning still fails.
    EXPECT_TRUE (run.output.contains (how.message)) << run.output;

    if (how.frames == 0)
    {
        EXPECT_EQ (run.exitCode, 1) << run.output;
        EXPECT_FALSE (output.exists());
        return;
    }

    ASSERT_EQ (run.exitCode, 0) << run.output;
    const auto rendered = readAudioFile (output);
    auto frames = how.frames;

    // A FLAC stream cut off keeps the frames before the cut, whatever their size.
    if (frames < 0)
    {
        // The output is the surviving audio plus the tail, so taking off the tail gives the frame
        // count. The length check further down then holds by itself for FLAC; the bounds and the
        // count in the warning are what test it here.
        frames = rendered.samples.getNumSamples() - (int) tailSamples (sampleRate);
        EXPECT_GT (frames, 0);
        EXPECT_LT (frames, written);
        EXPECT_TRUE (run.output.contains ("ends after " + juce::String (frames) + " samples per channel, not the " + juce::String (written))) << run.output;
    }

    ASSERT_EQ (rendered.samples.getNumSamples(), frames + tailSamples (sampleRate));
    const auto intact = folder.file ("intact" + extension);
    const auto intactOutput = folder.file ("intact-out" + extension);
    // Same format, rate and bit depth as the damaged file, so the two renders can be compared for
    // exact equality.
    writeAudioFile (intact, firstFrames (signal, frames), sampleRate, 16);
    ASSERT_EQ (runRenderer ({ intact.getFullPathName(), intactOutput.getFullPathName() }).exitCode, 0);
    const auto expected = readAudioFile (intactOutput);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < expected.samples.getNumSamples(); ++i)
            ASSERT_EQ (rendered.samples.getSample (c, i), expected.samples.getSample (c, i)) << "channel " << c << ", sample " << i;
}

// The byte counts follow from the constants: 20000 frames x 4 = 80000, and 1234 x 4 + 1 = 4937.
// The oversized AIFF claim is 8 less than the WAV one, 2147483624 against 2147483632, because the
// SSND size includes the offset and block size fields. GoogleTest accepts only letters, digits and
// underscores in case names, so "WAV truncated mid-frame" becomes "WAV_truncated_mid_frame"; the
// names must stay unique after that.
INSTANTIATE_TEST_SUITE_P (
    Files,
    RenderDamagedInput,
    testing::Values (
        DamagedFile { "WAV truncated mid-frame", "wav", Damage::truncatedMidFrame, kept, "the WAV data chunk claims 80000 bytes, but the file holds only 4937" },
        DamagedFile { "WAV data size beyond the file", "wav", Damage::sizeBeyondTheFile, written, "claims 2147483632 bytes, but the file holds only 80000" },
        DamagedFile { "WAV data size 0", "wav", Damage::sizeZero, written, "the WAV data chunk's size is 0, left by a writer that never finished the header; reading the 80000 bytes" },
        DamagedFile { "WAV data size 0xFFFFFFFF", "wav", Damage::sizeUnfinished, written, "the WAV data chunk's size is 0xFFFFFFFF" },
        DamagedFile { "WAV chunk past the end", "wav", Damage::chunkPastTheEnd, 0, "has no format (fmt) and audio (data) chunk inside the file" },
        DamagedFile { "WAV missing pad byte", "wav", Damage::missingPadByte, written, "wrote" },
        DamagedFile { "WAV without audio", "wav", Damage::noAudio, 0, "in.wav holds no audio" },
        DamagedFile { "WAV fmt chunk of 2 MiB", "wav", Damage::hugeFormat, 0, "in.wav has a format (fmt) chunk of 2097152 bytes, more than the 65536 a format chunk may hold" },
        DamagedFile { "AIFF truncated mid-frame", "aif", Damage::truncatedMidFrame, kept, "the AIFF SSND chunk claims 80000 bytes, but the file holds only 4937" },
        DamagedFile { "AIFF SSND size beyond the file", "aif", Damage::sizeBeyondTheFile, written, "claims 2147483624 bytes, but the file holds only 80000" },
        DamagedFile { "AIFF SSND size 0", "aif", Damage::sizeZero, written, "the AIFF SSND chunk's size is 0, left by a writer that never finished the header; reading the 80000 bytes" },
        DamagedFile { "AIFF SSND size 0xFFFFFFFF", "aif", Damage::sizeUnfinished, written, "the AIFF SSND chunk's size is 0xFFFFFFFF" },
        DamagedFile { "AIFF chunk past the end", "aif", Damage::chunkPastTheEnd, 0, "has no format (COMM) and audio (SSND) chunk inside the file" },
        DamagedFile { "AIFF missing pad byte", "aif", Damage::missingPadByte, written, "wrote" },
        DamagedFile { "AIFF without audio", "aif", Damage::noAudio, 0, "in.aif holds no audio" },
        DamagedFile { "AIFF COMM chunk of 2 MiB", "aif", Damage::hugeFormat, 0, "in.aif has a format (COMM) chunk of 2097152 bytes, more than the 65536 a format chunk may hold" },
        DamagedFile { "FLAC truncated mid-frame", "flac", Damage::truncatedMidFrame, -1, "the FLAC stream ends after" },
        DamagedFile { "FLAC cut inside its header", "flac", Damage::noAudio, 0, "in.flac is not a WAV, AIFF or FLAC file that can be read" }),
    [] (const testing::TestParamInfo<DamagedFile>& param)
    { return juce::String (param.param.what).replaceCharacters (" -", "__").toStdString(); });
