// zp44-render as a command-line tool: batches, pipes, formats and encodings, levels, metadata and
// its machine-readable output, each run through the built program.

#include "FileFormat.h"
#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <sndfile.h>

using namespace rendertest;

namespace
{
constexpr int rate = 44100;

// Integers of bits below half scale, the same on every call.
std::vector<double> belowHalfScale (int bits, size_t count)
{
    juce::Random random (37);
    const auto quarter = std::ldexp (1.0, bits - 2);
    std::vector<double> samples (count);

    for (auto& sample : samples)
        sample = std::floor ((2.0 * random.nextDouble() - 1.0) * quarter);

    return samples;
}

// File names ("in.wav", "out/") are taken inside the test's folder; options and numbers as they are.
juce::String argumentFor (const ScratchFolder& folder, const juce::String& argument)
{
    const auto isName = ! argument.startsWith ("-") && (argument.endsWithChar ('/') || argument.fromLastOccurrenceOf (".", false, false).containsOnly ("abcdefghijklmnopqrstuvwxyz"));
    return isName && argument.containsAnyOf ("./") ? folder.file (argument).getFullPathName() : argument;
}

Run render (const ScratchFolder& folder, const juce::StringArray& arguments)
{
    juce::StringArray resolved;

    for (const auto& argument : arguments)
        resolved.add (argumentFor (folder, argument));

    return runRenderer (resolved);
}

double largestDifference (const std::vector<double>& a, const std::vector<double>& b, double scaleOfB)
{
    auto largest = 0.0;

    for (size_t i = 0; i < juce::jmin (a.size(), b.size()); ++i)
        largest = juce::jmax (largest, std::abs (a[i] - scaleOfB * b[i]));

    return largest;
}

double peakOf (const std::vector<double>& samples)
{
    auto peak = 0.0;

    for (const auto sample : samples)
        peak = juce::jmax (peak, std::abs (sample));

    return peak;
}
} // namespace

// (a) Files and a folder into a folder, four at once; one file fails and the others go on.
TEST (RenderTool, RendersABatchAndReportsTheFileThatFails)
{
    const ScratchFolder folder;
    folder.file ("songs").createDirectory();
    writeAudioFile (folder.file ("songs/a.wav"), makeSignal (2, 8000, rate), rate, 16);
    writeAudioFile (folder.file ("songs/b.aif"), makeSignal (1, 8000, rate), rate, 24);
    writeAudioFile (folder.file ("songs/c.flac"), makeSignal (2, 8000, rate), rate, 16);
    folder.file ("songs/notes.txt").replaceWithText ("not audio");
    folder.file ("songs/broken.wav").replaceWithText ("RIFF? no");
    writeAudioFile (folder.file ("single.wav"), makeSignal (1, 8000, rate), rate, 16);

    const auto run = render (folder, { "songs/", "single.wav", "-j", "4", "-o", "out/" });
    EXPECT_EQ (run.exitCode, 1) << run.output;

    for (const auto* name : { "a.wav", "b.aif", "c.flac", "single.wav" })
    {
        EXPECT_TRUE (run.output.contains ("wrote " + folder.file ("out").getChildFile (name).getFullPathName() + ":")) << name << "\n"
                                                                                                                       << run.output;
        EXPECT_EQ (readAudioFile (folder.file ("out").getChildFile (name)).samples.getNumSamples(), 8000 + tailSamples (rate)) << name;
    }

    EXPECT_TRUE (run.output.contains ("broken.wav is not a WAV, AIFF or FLAC file that can be read")) << run.output;
    EXPECT_TRUE (run.output.contains ("rendered 4 of 5 files in ")) << run.output;
    EXPECT_TRUE (run.output.contains ("; 1 failed")) << run.output;
    EXPECT_FALSE (folder.file ("out/broken.wav").exists());
    EXPECT_FALSE (folder.file ("out/notes.txt").exists());

    // Outputs are kept unless --force says otherwise.
    const auto again = render (folder, { "single.wav", "-o", "out/" });
    EXPECT_EQ (again.exitCode, 1);
    EXPECT_TRUE (again.output.contains ("exists; add --force to overwrite it")) << again.output;
    EXPECT_EQ (render (folder, { "single.wav", "-o", "out/", "--force" }).exitCode, 0);
}

// (b) sox on both sides of the pipes: the same samples as a render of the file, and sox reads
// the stream without a warning, floats included.
TEST (RenderTool, RendersFromPipeToPipeThroughSox)
{
    const ScratchFolder folder;
    writeAudioFile (folder.file ("in.wav"), makeSignal (2, 30000, rate), rate, 24);
    // Below full scale: sox would report the clipping of its own reading.
    ASSERT_EQ (render (folder, { "in.wav", "file.wav", "--gain", "-12" }).exitCode, 0);

    for (const auto* bits : { "24", "32f" })
    {
        SCOPED_TRACE (bits);
        const auto out = folder.file (juce::String ("piped-") + bits + ".wav");
        const auto command = "sox " + folder.file ("in.wav").getFullPathName().quoted() + " -t wav - | " + rendererCommand() + " - - --gain -12 --bits " + bits
                             + " | sox -t wav - " + out.getFullPathName().quoted();
        const auto run = runShell (command);
        ASSERT_EQ (run.exitCode, 0) << run.output;
        EXPECT_TRUE (run.output.contains ("wrote standard output: in peak")) << run.output;
        EXPECT_FALSE (run.output.contains ("WARN")) << run.output;

        const auto piped = readSoundFile (out);
        const auto file = readSoundFile (folder.file ("file.wav"));
        ASSERT_EQ (piped.samples.size(), file.samples.size());
        const auto scale = juce::String (bits) == "32f" ? 1.0 / 8388608.0 : 1.0;
        EXPECT_LE (largestDifference (piped.samples, file.samples, scale), juce::String (bits) == "32f" ? 0.5 / 8388608.0 : 0.0);
    }

    // /dev/stdin, like any pipe given by name, has no size to go by: it is read to its end.
    const auto byName = runShell ("sox " + folder.file ("in.wav").getFullPathName().quoted() + " -t wav - | " + rendererCommand() + " /dev/stdin "
                                  + folder.file ("named.wav").getFullPathName().quoted() + " --gain -12");
    ASSERT_EQ (byName.exitCode, 0) << byName.output;
    EXPECT_EQ (readSoundFile (folder.file ("named.wav")).samples, readSoundFile (folder.file ("file.wav")).samples);
}

namespace
{
struct KeptEncoding
{
    const char* what;
    const char* input;
    int inputFormat;
    const char* output;
    int outputFormat;
};

void PrintTo (const KeptEncoding& encoding, std::ostream* stream)
{
    *stream << encoding.what;
}
} // namespace

class RenderEncodings : public testing::TestWithParam<KeptEncoding>
{
};

// (c) Without --bits the output keeps the input's encoding; at --mix 0 (dry weight 2, wet 0) every
// integer sample below half scale comes out doubled, exactly up to 24 bits and to the chain's
// single precision beyond.
TEST_P (RenderEncodings, KeepsTheEncodingAndDoublesExactlyAtMixZero)
{
    const auto& encoding = GetParam();
    const ScratchFolder folder;
    const auto bits = FileFormat::forSndfileSubtype (encoding.inputFormat)->bits;
    const auto floating = FileFormat::forSndfileSubtype (encoding.inputFormat)->floating;
    const auto input = floating ? std::vector<double> (2000, 0.0) : belowHalfScale (bits, 4000);
    auto samples = input;

    if (floating)
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = 0.25 * std::sin ((double) i * 0.01);

    writeSoundFile (folder.file (encoding.input), encoding.inputFormat, 2, rate, samples);

    const auto run = render (folder, { encoding.input, encoding.output, "--mix", "0" });
    ASSERT_EQ (run.exitCode, 0) << run.output;

    const auto out = readSoundFile (folder.file (encoding.output));
    EXPECT_EQ (out.format, encoding.outputFormat) << std::hex << out.format;
    ASSERT_EQ (out.samples.size(), samples.size() + 2 * (size_t) tailSamples (rate));

    const auto fullScale = floating ? 1.0 : std::ldexp (1.0, bits - 1);

    for (size_t i = 0; i < samples.size(); ++i)
        ASSERT_EQ (out.samples[i], 2.0 * (double) (float) (samples[i] / fullScale) * fullScale) << "sample " << i;
}

INSTANTIATE_TEST_SUITE_P (
    Files,
    RenderEncodings,
    testing::Values (KeptEncoding { "16-bit WAV", "in.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, "out.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16 },
                     KeptEncoding { "24-bit WAV", "in.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, "out.wav", SF_FORMAT_WAVEX | SF_FORMAT_PCM_24 },
                     KeptEncoding { "8-bit WAV", "in.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, "out.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_U8 },
                     KeptEncoding { "32-bit integer WAV", "in.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_32, "out.wav", SF_FORMAT_WAVEX | SF_FORMAT_PCM_32 },
                     KeptEncoding { "64-bit float WAV", "in.wav", SF_FORMAT_WAVEX | SF_FORMAT_DOUBLE, "out.wav", SF_FORMAT_WAVEX | SF_FORMAT_DOUBLE },
                     KeptEncoding { "float AIFF-C", "in.aifc", SF_FORMAT_AIFF | SF_FORMAT_FLOAT, "out.aifc", SF_FORMAT_AIFF | SF_FORMAT_FLOAT },
                     KeptEncoding { "24-bit AIFF", "in.aif", SF_FORMAT_AIFF | SF_FORMAT_PCM_24, "out.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_24 },
                     KeptEncoding { "FLAC from a 24-bit WAV", "in.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, "out.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24 },
                     KeptEncoding { "WAV from a 16-bit FLAC", "in.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, "out.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16 }),
    [] (const testing::TestParamInfo<KeptEncoding>& param)
    { return juce::String (param.param.what).replaceCharacters (" -", "__").toStdString(); });

// (c) Reducing floats to 16 bits: TPDF dither by default, plain rounding with --dither none; both
// unbiased, the dither's error with twice the rounding's power plus its own (1/12 + 1/6 LSB²).
TEST (RenderTool, DithersWhenReducingUnlessAskedNotTo)
{
    const ScratchFolder folder;
    std::vector<double> samples (96000);

    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.2 * std::sin ((double) i * 0.0123) + 0.01 * std::sin ((double) i * 0.377);

    writeSoundFile (folder.file ("in.wav"), SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, rate, samples);

    for (const auto& [dither, lowestRms, highestRms] : { std::tuple { "tpdf", 0.47, 0.53 }, std::tuple { "none", 0.27, 0.31 } })
    {
        SCOPED_TRACE (dither);
        const auto run = render (folder, { "in.wav", "out.wav", "--mix", "0", "--bits", "16", "--dither", dither, "--force" });
        ASSERT_EQ (run.exitCode, 0) << run.output;
        const auto out = readSoundFile (folder.file ("out.wav"));
        auto sum = 0.0, sumOfSquares = 0.0;

        for (size_t i = 0; i < samples.size(); ++i)
        {
            const auto error = out.samples[i] - 2.0 * (double) (float) samples[i] * 32768.0;
            sum += error;
            sumOfSquares += error * error;
        }

        EXPECT_LT (std::abs (sum / (double) samples.size()), 0.02);
        const auto rms = std::sqrt (sumOfSquares / (double) samples.size());
        EXPECT_GT (rms, lowestRms);
        EXPECT_LT (rms, highestRms);
    }
}

// (d) --gain scales the output after the plug-in, --normalize sets its peak, --no-tail keeps the
// input's length.
TEST (RenderTool, GainNormalizeAndNoTail)
{
    const ScratchFolder folder;
    writeAudioFile (folder.file ("in.wav"), makeSignal (2, 20000, rate), rate, 32);
    ASSERT_EQ (render (folder, { "in.wav", "plain.wav" }).exitCode, 0);
    ASSERT_EQ (render (folder, { "in.wav", "gain.wav", "--gain", "-6" }).exitCode, 0);
    ASSERT_EQ (render (folder, { "in.wav", "normal.wav", "--normalize=-3" }).exitCode, 0);
    ASSERT_EQ (render (folder, { "in.wav", "short.wav", "--no-tail" }).exitCode, 0);

    const auto plain = readSoundFile (folder.file ("plain.wav")).samples;
    EXPECT_LT (largestDifference (readSoundFile (folder.file ("gain.wav")).samples, plain, std::pow (10.0, -6.0 / 20.0)), 1.0e-6);
    EXPECT_NEAR (20.0 * std::log10 (peakOf (readSoundFile (folder.file ("normal.wav")).samples)), -3.0, 0.001);

    const auto cut = readSoundFile (folder.file ("short.wav")).samples;
    ASSERT_EQ (cut.size(), 2u * 20000u);
    EXPECT_EQ (largestDifference (cut, plain, 1.0), 0.0);
}

// (d) A 68 Hz tone at -6 dBFS comes out about 10 dB over full scale: the advice counts the clipped
// samples, offers only what lowers the peak and what the format can do, and works as printed.
TEST (RenderTool, ClippingAdviceAppliedAsPrintedStopsTheClipping)
{
    const ScratchFolder folder;
    std::vector<double> tone (2 * 20000);

    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = std::floor (16384.0 * std::sin (juce::MathConstants<double>::twoPi * 68.0 * (double) (i / 2) / rate));

    for (const auto* name : { "tone.wav", "tone.flac" })
    {
        SCOPED_TRACE (name);
        const juce::String input (name);
        writeSoundFile (folder.file (input), input.endsWith ("flac") ? SF_FORMAT_FLAC | SF_FORMAT_PCM_16 : SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, rate, tone);
        const auto output = "out-" + input;
        const auto run = render (folder, { input, output });
        ASSERT_EQ (run.exitCode, 0) << run.output;
        ASSERT_TRUE (run.output.contains (" samples clipped (the output peaks at +")) << run.output;
        EXPECT_FALSE (run.output.contains ("--mix") || run.output.contains ("--amount")) << run.output;
        EXPECT_EQ (run.output.contains ("--bits 32f"), input.endsWith ("wav")) << run.output;

        const auto gain = run.output.fromFirstOccurrenceOf ("--gain ", false, false).upToFirstOccurrenceOf (" ", false, false);
        const auto again = render (folder, { input, output, "--gain", gain, "--force" });
        ASSERT_EQ (again.exitCode, 0) << again.output;
        EXPECT_FALSE (again.output.contains ("clipped")) << again.output;
        EXPECT_LT (peakOf (readSoundFile (folder.file (output)).samples), 32767.0);
    }
}

namespace
{
struct MetadataCase
{
    const char* what;
    const char* input;
    int format;
    const char* output;
    /** What the output's format cannot carry and the program must say it dropped. */
    const char* dropped;
};

void PrintTo (const MetadataCase& metadata, std::ostream* stream)
{
    *stream << metadata.what;
}

const std::array<std::pair<int, const char*>, 3> texts { { { SF_STR_TITLE, "Take 3" }, { SF_STR_ARTIST, "The Band" }, { SF_STR_COMMENT, "room mic" } } };

void writeWithMetadata (const juce::File& file, int format)
{
    SF_INFO info {};
    info.format = format;
    info.channels = 1;
    info.samplerate = rate;
    auto* opened = sf_open (file.getFullPathName().toRawUTF8(), SFM_WRITE, &info);
    ASSERT_NE (opened, nullptr) << sf_strerror (nullptr);

    for (const auto& [field, value] : texts)
        sf_set_string (opened, field, value);

    if ((format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV)
    {
        SF_BROADCAST_INFO broadcast {};
        std::strcpy (broadcast.description, "ZP44 session");
        std::strcpy (broadcast.originator, "recorder");
        broadcast.time_reference_low = 123456789;
        broadcast.time_reference_high = 1;
        EXPECT_EQ (sf_command (opened, SFC_SET_BROADCAST_INFO, &broadcast, sizeof (broadcast)), SF_TRUE);

        SF_CUES cues {};
        cues.cue_count = 3;

        for (int i = 0; i < 3; ++i)
        {
            cues.cue_points[i].indx = i + 1;
            cues.cue_points[i].position = (juce::uint32) (1000 * (i + 1));
            cues.cue_points[i].sample_offset = (juce::uint32) (1000 * (i + 1));
            cues.cue_points[i].fcc_chunk = (int32_t) juce::ByteOrder::littleEndianInt ("data");
        }

        EXPECT_EQ (sf_command (opened, SFC_SET_CUE, &cues, sizeof (cues)), SF_TRUE);
    }

    std::vector<float> samples (10000, 0.1f);
    sf_writef_float (opened, samples.data(), (sf_count_t) samples.size());
    sf_close (opened);
}
} // namespace

class RenderMetadata : public testing::TestWithParam<MetadataCase>
{
};

// (e) What the input says about its audio reaches the output as far as its format carries it; the
// rest is named as dropped.
TEST_P (RenderMetadata, KeepsWhatTheOutputCarries)
{
    const auto& metadata = GetParam();
    const ScratchFolder folder;
    writeWithMetadata (folder.file (metadata.input), metadata.format);

    const auto run = render (folder, { metadata.input, metadata.output });
    ASSERT_EQ (run.exitCode, 0) << run.output;

    SF_INFO info {};
    auto* opened = sf_open (folder.file (metadata.output).getFullPathName().toRawUTF8(), SFM_READ, &info);
    ASSERT_NE (opened, nullptr);

    for (const auto& [field, value] : texts)
        EXPECT_STREQ (sf_get_string (opened, field), value) << field;

    SF_BROADCAST_INFO broadcast {};
    SF_CUES cues {};
    const auto hasBroadcast = sf_command (opened, SFC_GET_BROADCAST_INFO, &broadcast, sizeof (broadcast)) == SF_TRUE;
    const auto hasCues = sf_command (opened, SFC_GET_CUE, &cues, sizeof (cues)) == SF_TRUE;
    sf_close (opened);

    if (juce::String (metadata.dropped).isEmpty() && (metadata.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV)
    {
        ASSERT_TRUE (hasBroadcast);
        EXPECT_EQ (broadcast.time_reference_low, 123456789u);
        EXPECT_EQ (broadcast.time_reference_high, 1u);
        EXPECT_STREQ (broadcast.description, "ZP44 session");
        ASSERT_TRUE (hasCues);
        ASSERT_EQ (cues.cue_count, 3u);
        EXPECT_EQ (cues.cue_points[2].sample_offset, 3000u);
    }

    EXPECT_EQ (run.output.contains ("dropped"), juce::String (metadata.dropped).isNotEmpty()) << run.output;
    EXPECT_TRUE (run.output.contains (metadata.dropped)) << run.output;
}

INSTANTIATE_TEST_SUITE_P (
    Files,
    RenderMetadata,
    testing::Values (MetadataCase { "WAV INFO bext and cue", "in.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, "out.bwf", "" },
                     MetadataCase { "AIFF names and comments", "in.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, "out.aiff", "" },
                     MetadataCase { "FLAC tags", "in.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, "out.flac", "" },
                     MetadataCase { "WAV into FLAC", "in.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, "out.flac", "a FLAC file cannot carry the input's the broadcast extension (bext) with its time reference, 3 cue point(s); dropped" }),
    [] (const testing::TestParamInfo<MetadataCase>& param)
    { return juce::String (param.param.what).replaceCharacters (" -", "__").toStdString(); });

// (g) --json prints one object per file holding the settings used, levels, clips and time; the
// values typed as the window shows them are read as the window reads them.
TEST (RenderTool, JsonHoldsTheSettingsUsed)
{
    const ScratchFolder folder;
    writeAudioFile (folder.file ("in.wav"), makeSignal (1, 8000, rate), rate, 16);
    // The window's texts: -9 dB, 1.2 kHz and Mix as a balance of 50 %, which is 1.5.
    const auto run = render (folder, { "in.wav", "out.flac", "--json", "--amount", "-9 dB", "--lowpass", "1.2k", "--mix", "50 %", "--gain", "-12", "--no-tail" });
    ASSERT_EQ (run.exitCode, 0) << run.output;

    const auto parsed = juce::JSON::parse (run.output);
    ASSERT_TRUE (parsed.isObject()) << run.output;
    const auto settings = parsed["settings"];
    EXPECT_EQ (parsed["status"].toString(), "done");
    EXPECT_EQ (parsed["output"].toString(), folder.file ("out.flac").getFullPathName());
    EXPECT_NEAR ((double) settings["amount"], -9.0, 1.0e-4);
    EXPECT_NEAR ((double) settings["lowpass"], 1200.0, 0.01);
    EXPECT_NEAR ((double) settings["mix"], 1.5, 1.0e-6);
    EXPECT_EQ ((double) settings["gain_db"], -12.0);
    EXPECT_EQ (settings["format"].toString(), "FLAC");
    EXPECT_EQ (settings["bits"].toString(), "16");
    EXPECT_FALSE ((bool) settings["tail"]);
    EXPECT_LT ((double) parsed["output_peak_dbfs"], 0.0);
    EXPECT_EQ ((int) parsed["clipped_samples"], 0);
    EXPECT_NEAR ((double) parsed["seconds"], 8000.0 / rate, 1.0e-9);
}

// Silence has no level in decibels; the summary says so rather than a made-up floor.
TEST (RenderTool, SilencePrintsMinusInfinity)
{
    const ScratchFolder folder;
    writeSoundFile (folder.file ("silence.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, rate, std::vector<double> (4000, 0.0));
    const auto run = render (folder, { "silence.wav", "out.wav" });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    EXPECT_TRUE (run.output.contains ("in peak -inf dBFS, RMS -inf dBFS; out peak -inf dBFS")) << run.output;
}

// Encodings libsndfile decodes (µ-law, A-law, ADPCM) are read and named; one it does not is
// refused by its format tag, with the command that converts it.
TEST (RenderTool, DecodesCommonCodecsAndNamesTheOthers)
{
    const ScratchFolder folder;
    std::vector<double> tone (8000);

    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] = std::floor (8000.0 * std::sin ((double) i * 0.05));

    for (const auto& [codec, format] : { std::pair { "µ-law", SF_FORMAT_ULAW }, std::pair { "A-law", SF_FORMAT_ALAW }, std::pair { "IMA ADPCM", SF_FORMAT_IMA_ADPCM } })
    {
        SCOPED_TRACE (codec);
        writeSoundFile (folder.file ("coded.wav"), SF_FORMAT_WAV | format, 1, rate, tone);
        const auto run = render (folder, { "coded.wav", "out.wav", "--force" });
        ASSERT_EQ (run.exitCode, 0) << run.output;
        EXPECT_TRUE (run.output.contains ("holds " + juce::String::fromUTF8 (codec) + " samples, decoded as 16-bit ones")) << run.output;
        EXPECT_EQ (readSoundFile (folder.file ("out.wav")).format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    }

    // A 16-bit WAV whose format tag says Windows Media Audio (0x0161).
    writeSoundFile (folder.file ("wma.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, rate, tone);
    juce::MemoryBlock bytes;
    ASSERT_TRUE (folder.file ("wma.wav").loadFileAsData (bytes));
    static_cast<char*> (bytes.getData())[20] = 0x61;
    static_cast<char*> (bytes.getData())[21] = 0x01;
    ASSERT_TRUE (folder.file ("wma.wav").replaceWithData (bytes.getData(), bytes.getSize()));

    const auto run = render (folder, { "wma.wav", "wma-out.wav" });
    EXPECT_EQ (run.exitCode, 1);
    EXPECT_TRUE (run.output.contains ("wma.wav holds samples in an encoding zp44-render does not decode (WAV format tag 0x0161); convert it to PCM first, for example: sox ")) << run.output;
    EXPECT_FALSE (folder.file ("wma-out.wav").exists());
}
