#include "ProcessorTestSupport.h"
#include "RenderTestSupport.h"
#include "Spectrum.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <map>

using namespace rendertest;

namespace
{
// The in-process reference: what a host calling processBlock directly gets for the same input,
// settings and block size, the tail's silence included.
juce::AudioBuffer<float> renderInProcess (const juce::AudioBuffer<float>& input, double sampleRate, int blockSize, const std::map<juce::String, juce::String>& realValues)
{
    Zp44AudioProcessor processor;

    // Parameters are set before prepare, so the run starts with them in place. getValueForText
    // turns a text such as "-12" into the 0 to 1 value that setValue takes; an ID missing from
    // realValues keeps its default, as an option left off the command line does.
    for (auto* parameter : processor.getParameters())
        if (auto* general = dynamic_cast<CustomAudioParameterGeneral*> (parameter); general != nullptr && realValues.count (general->paramID) != 0)
            general->setValue (general->getValueForText (realValues.at (general->paramID)));

    const auto channels = input.getNumChannels();
    processortest::prepare (processor, channels, channels, sampleRate, blockSize);
    // The zeros after the input let the tail ring out: 30000 samples at 44100 Hz become 30000 +
    // 4737 = 34737, the length the program's file must have too.
    processortest::Channels in ((size_t) channels, std::vector<float> ((size_t) (input.getNumSamples() + tailSamples (sampleRate)), 0.0f));

    for (int c = 0; c < channels; ++c)
        std::copy (input.getReadPointer (c), input.getReadPointer (c) + input.getNumSamples(), in[(size_t) c].begin());

    const auto out = processortest::process (processor, in, { blockSize });
    juce::AudioBuffer<float> result (channels, (int) out.front().size());

    for (int c = 0; c < channels; ++c)
        result.copyFrom (c, 0, out[(size_t) c].data(), result.getNumSamples());

    return result;
}

// The size of a sets the loops, so b needs at least as many channels and samples. The result is
// the peak over all channels, not a mean, so one differing sample is enough to show.
float largestDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    auto largest = 0.0f;

    for (int c = 0; c < a.getNumChannels(); ++c)
        for (int i = 0; i < a.getNumSamples(); ++i)
            largest = juce::jmax (largest, std::abs (a.getSample (c, i) - b.getSample (c, i)));

    return largest;
}
} // namespace

TEST (RenderExecutable, EqualsTheProcessorCalledInProcess)
{
    const ScratchFolder folder;
    const auto input = makeSignal (2, 30000, 44100.0);
    // 32 bits means float samples in a WAV file, and the output takes over the input's format.
    // Nothing is rounded to integers on the way, which the exact comparison at the end relies on.
    writeAudioFile (folder.file ("in.wav"), input, 44100.0, 32);

    const auto run = runRenderer ({ folder.file ("in.wav").getFullPathName(), folder.file ("out.wav").getFullPathName(), "--amount", "-12", "--lowpass", "3000", "--mix", "1.5", "--block", "256" });
    ASSERT_EQ (run.exitCode, 0) << run.output;

    const auto rendered = readAudioFile (folder.file ("out.wav"));
    const auto expected = renderInProcess (input, 44100.0, 256, { { "AMOUNT", "-12" }, { "LP", "3000" }, { "MIX", "1.5" } });
    // These assertions stop the test before largestDifference could read past the shorter buffer.
    ASSERT_EQ (rendered.samples.getNumChannels(), 2);
    ASSERT_EQ (rendered.samples.getNumSamples(), expected.getNumSamples());
    EXPECT_EQ (largestDifference (rendered.samples, expected), 0.0f);
}

TEST (RenderExecutable, StateFileGivesTheSameResultAsItsValues)
{
    const ScratchFolder folder;
    const auto input = makeSignal (1, 20000, 48000.0);
    writeAudioFile (folder.file ("in.wav"), input, 48000.0, 32);

    Zp44AudioProcessor source;
    source.getParameters()[0]->setValue (source.getParameters()[0]->getValueForText ("-20"));
    source.getParameters()[1]->setValue (source.getParameters()[1]->getValueForText ("500"));
    juce::MemoryBlock state;
    source.getStateInformation (state);
    folder.file ("zp44.state").replaceWithData (state.getData(), state.getSize());

    const auto run = runRenderer ({ folder.file ("in.wav").getFullPathName(), folder.file ("out.wav").getFullPathName(), "--state", folder.file ("zp44.state").getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.output;

    EXPECT_TRUE (run.output.contains ("zp44.state holds amount -20 dB, lowpass 500 Hz, mix 1\n")) << run.output;

    const auto expected = renderInProcess (input, 48000.0, 512, { { "AMOUNT", "-20" }, { "LP", "500" } });
    EXPECT_EQ (largestDifference (readAudioFile (folder.file ("out.wav")).samples, expected), 0.0f);
}

// The convolver works in partitions of 64 samples; a block of 441 ends inside one, and the
// partly filled partition's transform sums the same products in another order. The outputs
// agree to float rounding, not bit for bit: measured 1.2e-6 at most (about ten float steps at
// full scale, -118 dBFS) on this signal of 0.5 peak.
TEST (RenderExecutable, BlockSizesGiveTheSameOutput)
{
    const ScratchFolder folder;
    writeAudioFile (folder.file ("in.wav"), makeSignal (2, 44100, 44100.0), 44100.0, 32);

    // 64 fills exactly one partition per block, while 441 = 6 * 64 + 57 leaves one partly filled
    // at the end of the first block.
    for (const auto* block : { "64", "441" })
    {
        const auto run = runRenderer ({ folder.file ("in.wav").getFullPathName(), folder.file (juce::String ("out") + block + ".wav").getFullPathName(), "--block", block });
        ASSERT_EQ (run.exitCode, 0) << run.output;
    }

    const auto a = readAudioFile (folder.file ("out64.wav")).samples;
    const auto b = readAudioFile (folder.file ("out441.wav")).samples;
    ASSERT_EQ (a.getNumSamples(), b.getNumSamples());
    EXPECT_LT (largestDifference (a, b), 1.0e-5f);
}

// From the first sample the output is the blend the settings ask for: the same as a run that has
// had a second of silence to settle in, however far Mix or Amount lie from where a smoother could
// have started. The lead is a whole number of blocks and of the convolver's partitions, so both
// runs round alike.
TEST (RenderExecutable, FirstSamplesAreTheSettledBlend)
{
    // The lead is 44032 samples, or 688 partitions of 64: 0.998 seconds at 44100 Hz.
    constexpr int lead = 86 * 512, length = 4096;
    const ScratchFolder folder;
    const auto signal = makeSignal (2, length, 44100.0);
    juce::AudioBuffer<float> delayed (2, lead + length);
    // A new AudioBuffer holds undefined samples, so the lead is silent only after this clear.
    delayed.clear();

    for (int c = 0; c < 2; ++c)
        delayed.copyFrom (c, lead, signal, c, 0, length);

    writeAudioFile (folder.file ("at-once.wav"), signal, 44100.0, 32);
    writeAudioFile (folder.file ("delayed.wav"), delayed, 44100.0, 32);

    // The sets reach for the edges: Amount at its lowest and at its highest, Mix at its highest
    // and at 0.
    const juce::StringArray settings[] = { { "--amount", "-96", "--mix", "1" }, { "--amount", "0", "--lowpass", "300", "--mix", "2" }, { "--amount", "-30", "--mix", "0" } };

    for (const auto& setting : settings)
    {
        SCOPED_TRACE (setting.joinIntoString (" "));

        for (const auto* name : { "at-once", "delayed" })
        {
            auto arguments = setting;
            arguments.insert (0, folder.file (juce::String (name) + ".wav").getFullPathName());
            arguments.insert (1, folder.file (juce::String (name) + "-out.wav").getFullPathName());
            // The second and third settings write to the same output names as the first, and
            // without --force the program refuses to replace a file.
            arguments.add ("--force");
            const auto run = runRenderer (arguments);
            ASSERT_EQ (run.exitCode, 0) << run.output;
        }

        const auto atOnce = readAudioFile (folder.file ("at-once-out.wav")).samples;
        const auto settled = readAudioFile (folder.file ("delayed-out.wav")).samples;

        // Sample i of the direct run is held against sample 44032 + i of the delayed one. The
        // tails are not compared.
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < length; ++i)
                ASSERT_NEAR (atOnce.getSample (c, i), settled.getSample (c, lead + i), 1.0e-6f) << "channel " << c << ", sample " << i;
    }
}

namespace
{
// One row of the format table. The name serves as the file extension, which decides the writer,
// and as part of the test's label; bits goes to the writer that makes the input file.
struct FormatCase
{
    const char* name;
    int channels;
    double sampleRate;
    int bits;
    int length;
};

// Test names in CTest's list show the case, not its bytes.
void PrintTo (const FormatCase& format, std::ostream* stream)
{
    *stream << format.channels << "-channel " << format.name << " at " << format.sampleRate << " Hz";
}
} // namespace

class RenderFormats : public testing::TestWithParam<FormatCase>
{
};

TEST_P (RenderFormats, WritesTheInputsFormatWithTheTail)
{
    const auto& format = GetParam();
    const ScratchFolder folder;
    const auto input = folder.file (juce::String ("in.") + format.name);
    const auto output = folder.file (juce::String ("out.") + format.name);
    writeAudioFile (input, makeSignal (format.channels, format.length, format.sampleRate), format.sampleRate, format.bits);

    const auto run = runRenderer ({ input.getFullPathName(), output.getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.output;
    EXPECT_TRUE (run.output.contains ("wrote " + output.getFullPathName())) << run.output;
    EXPECT_TRUE (run.output.contains ("x real time")) << run.output;

    const auto in = readAudioFile (input);
    const auto out = readAudioFile (output);
    EXPECT_EQ (out.formatName, in.formatName);
    EXPECT_EQ (out.sampleRate, format.sampleRate);
    EXPECT_EQ (out.bitsPerSample, in.bitsPerSample);
    EXPECT_EQ (out.samples.getNumChannels(), format.channels);
    // Length plus tail, such as 9000 + 2369 = 11369 samples for the case at 22050 Hz.
    EXPECT_EQ (out.samples.getNumSamples(), format.length + tailSamples (format.sampleRate));
    EXPECT_GT (out.samples.getMagnitude (0, out.samples.getNumSamples()), 0.0f);
    // fileNames is sorted and includes hidden files, so "in." comes before "out." and a temporary
    // file left behind fails the test.
    EXPECT_EQ (folder.fileNames(), juce::StringArray (input.getFileName(), output.getFileName()));
}

// Each format appears in mono and in stereo, and AIFF under both of its extensions.
INSTANTIATE_TEST_SUITE_P (Files,
                          RenderFormats,
                          testing::Values (FormatCase { "wav", 2, 44100.0, 16, 20000 },
                                           FormatCase { "wav", 1, 96000.0, 32, 20000 },
                                           FormatCase { "aif", 1, 37800.0, 24, 20000 },
                                           FormatCase { "aiff", 2, 22050.0, 16, 9000 },
                                           FormatCase { "flac", 2, 48000.0, 24, 20000 },
                                           FormatCase { "flac", 1, 37800.0, 16, 20000 }));

namespace
{
// One row of the refusal table: the arguments, a piece of the text that must be printed and the
// exit code. The field what labels the case and ends up in the test's name.
struct BadInput
{
    const char* what;
    juce::StringArray arguments;
    const char* message;
    // 1 where an input or output file is at fault, 2 where the command line is, which includes the
    // state file named in it.
    int exitCode;
};

void PrintTo (const BadInput& bad, std::ostream* stream)
{
    *stream << bad.what;
}
} // namespace

class RenderBadInput : public testing::TestWithParam<BadInput>
{
};

// Every file name in the arguments is taken inside the test's folder; "out.wav" is the output.
TEST_P (RenderBadInput, SaysWhatIsWrongAndWritesNothing)
{
    const auto& bad = GetParam();
    const ScratchFolder folder;
    writeAudioFile (folder.file ("in.wav"), makeSignal (2, 4000, 44100.0), 44100.0, 16);
    writeAudioFile (folder.file ("in.flac"), makeSignal (2, 4000, 44100.0), 44100.0, 16);
    writeAudioFile (folder.file ("three.wav"), makeSignal (3, 4000, 44100.0), 44100.0, 16);
    writeAudioFile (folder.file ("slow.wav"), makeSignal (1, 4000, 800.0), 800.0, 16);
    folder.file ("garbage.wav").replaceWithText ("RIFF? no: just some text that looks like nothing at all");
    folder.file ("empty.wav").create();
    folder.file ("garbage.state").replaceWithText ("not a state block");
    const auto before = folder.fileNames();

    juce::StringArray arguments;

    // An argument with a dot and no leading dash counts as a file name: "in.wav" becomes a full
    // path, "--gain" and "3" stay as they are. A fractional value therefore has to be joined to
    // its option, as in "--mix=2.5"; alone, "2.5" would turn into a path.
    for (const auto& argument : bad.arguments)
        arguments.add (argument.containsChar ('.') && ! argument.startsWith ("-") ? folder.file (argument).getFullPathName() : argument);

    const auto run = runRenderer (arguments);
    EXPECT_EQ (run.exitCode, bad.exitCode) << run.output;
    EXPECT_TRUE (run.output.contains (bad.message)) << run.output;
    EXPECT_EQ (folder.fileNames(), before);
}

INSTANTIATE_TEST_SUITE_P (
    Cases,
    RenderBadInput,
    testing::Values (
        BadInput { "missing input", { "nothing.wav", "out.wav" }, "nothing.wav does not exist", 1 },
        BadInput { "garbage", { "garbage.wav", "out.wav" }, "garbage.wav is not a WAV, AIFF or FLAC file that can be read", 1 },
        BadInput { "empty file", { "empty.wav", "out.wav" }, "empty.wav is empty", 1 },
        BadInput { "three channels", { "three.wav", "out.wav" }, "has 3 channels; ZP44 takes mono or stereo. Split it", 1 },
        BadInput { "rate below the bank", { "slow.wav", "out.wav" }, "has a sample rate of 800 Hz; ZP44 runs at 1000 to 768000 Hz", 1 },
        BadInput { "amount above 0 dB", { "in.wav", "out.wav", "--amount", "3" }, "--amount must be from -96 dB to 0 dB, not 3 dB", 2 },
        BadInput { "low-pass below 10 Hz", { "in.wav", "out.wav", "--lowpass", "5" }, "--lowpass must be from 10 Hz to 20000 Hz, not 5 Hz", 2 },
        BadInput { "mix above 2", { "in.wav", "out.wav", "--mix=2.5" }, "--mix must be from 0 to 2, not 2.5", 2 },
        BadInput { "mix not a number", { "in.wav", "out.wav", "--mix", "half" }, "--mix needs a number, or a text as the window shows it", 2 },
        BadInput { "unknown preset", { "in.wav", "out.wav", "--preset", "Loud" }, "--preset takes 'Default', 'Kick Weight', ", 2 },
        BadInput { "block of 0", { "in.wav", "out.wav", "--block", "0" }, "--block needs a whole number of samples from 1 to 65536", 2 },
        BadInput { "meter source", { "in.wav", "out.wav", "--meter", "both" }, "--meter takes 'in' or 'out'", 2 },
        BadInput { "float FLAC", { "in.flac", "out.flac", "--bits", "32f" }, "a FLAC file takes --bits 8, 16, 24", 2 },
        BadInput { "unknown option", { "in.wav", "out.wav", "--loud", "3" }, "unknown option '--loud'", 2 },
        BadInput { "unknown short option", { "in.wav", "out.wav", "-x" }, "unknown option '-x'", 2 },
        BadInput { "one file", { "in.wav" }, "give one INPUT and one OUTPUT file", 2 },
        BadInput { "garbage state", { "in.wav", "out.wav", "--state", "garbage.state" }, "garbage.state is not a ZP44 state block", 2 },
        BadInput { "missing state", { "in.wav", "out.wav", "--state", "none.state" }, "none.state does not exist", 2 },
        BadInput { "output is input", { "in.wav", "in.wav", "--force" }, "is the input; give another output file", 1 },
        BadInput { "existing output", { "in.wav", "in.flac" }, "exists; add --force to overwrite it", 1 },
        BadInput { "output of no known format", { "in.flac", "out.mp3" }, "the output's extension chooses its format; give out.mp3 one of .wav", 1 },
        BadInput { "missing output folder", { "in.wav", "no/out.wav" }, "does not exist", 1 }),
    [] (const testing::TestParamInfo<BadInput>& param)
    { return juce::String (param.param.what).replaceCharacters (" -", "__").toStdString(); });

// Ctrl-C, kill, a closed terminal and a closed pipe alike: the render stops between blocks,
// removes its temporary file and exits as the signal would have ended it.
TEST (RenderExecutable, InterruptedRunLeavesNoFile)
{
    const ScratchFolder folder;
    // A minute of audio in blocks of one sample takes seconds, long enough to be interrupted.
    writeAudioFile (folder.file ("in.wav"), makeSignal (1, 48000 * 60, 48000.0), 48000.0, 16);

    for (const auto signalNumber : { SIGINT, SIGTERM, SIGHUP, SIGPIPE })
    {
        const auto exitCode = runRendererAndInterrupt ({ folder.file ("in.wav").getFullPathName(), folder.file ("out.wav").getFullPathName(), "--block", "1" }, 500, signalNumber);
        EXPECT_EQ (exitCode, 128 + signalNumber) << strsignal (signalNumber);
        EXPECT_EQ (folder.fileNames(), juce::StringArray ("in.wav")) << strsignal (signalNumber);
    }
}

TEST (RenderExecutable, DemoWritesItsThreeFiles)
{
    const ScratchFolder folder;
    // The folder does not exist yet, so the program has to create it.
    const auto run = runRenderer ({ "--demo", folder.file ("demo").getFullPathName() });
    ASSERT_EQ (run.exitCode, 0) << run.output;

    for (const auto* name : { "zp44-demo-dry.wav", "zp44-demo-processed.wav", "zp44-demo-spectra.png" })
        EXPECT_TRUE (run.output.contains (folder.file ("demo").getChildFile (name).getFullPathName())) << name << "\n"
                                                                                                       << run.output;

    const auto dry = readAudioFile (folder.file ("demo/zp44-demo-dry.wav"));
    const auto processed = readAudioFile (folder.file ("demo/zp44-demo-processed.wav"));
    EXPECT_EQ (dry.sampleRate, 48000.0);
    EXPECT_EQ (dry.samples.getNumChannels(), 2);
    EXPECT_EQ (processed.samples.getNumSamples(), dry.samples.getNumSamples() + tailSamples (48000.0));

    // What the plot shows: the processed program stands well above the dry one around 68 Hz
    // and on it in the treble.
    const auto drySpectrum = Spectrum::measure (dry.samples, 48000.0, 32768);
    // 32768 points at 48000 Hz put the bins 1.5 Hz apart, so that the sixth of an octave around 68
    // Hz, about 8 Hz wide, still holds five of them.
    const auto processedSpectrum = Spectrum::measure (processed.samples, 48000.0, 32768);
    EXPECT_GT (processedSpectrum.levelDbAt (68.0), drySpectrum.levelDbAt (68.0) + 10.0);
    EXPECT_NEAR (processedSpectrum.levelDbAt (5000.0), drySpectrum.levelDbAt (5000.0), 1.0);

    const auto plot = juce::ImageFileFormat::loadFrom (folder.file ("demo/zp44-demo-spectra.png"));
    // An image that failed to load has a width of 0 and fails here.
    EXPECT_EQ (plot.getWidth(), 1200);
    EXPECT_EQ (plot.getHeight(), 700);
}
