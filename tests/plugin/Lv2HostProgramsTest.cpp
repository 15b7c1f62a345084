// The LV2 build in LV2 hosts nobody here wrote (scripts/packages/hosts.txt): lilv's lv2apply and
// ecasound render files through it, compared with zp44-render at the same settings; jalv runs it
// on a JACK server of the test's own (the dummy driver) and reports its control values.

#include "ChildProgram.h"
#include "HostTestSignal.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace
{
const juce::String pluginUri = ZP44_LV2_URI;

juce::String outputOf (const juce::StringArray& command)
{
    juce::ChildProcess child;

    if (! child.start (command))
        return "cannot start " + command.joinIntoString (" ");

    const auto output = child.readAllProcessOutput();
    child.waitForProcessToFinish (60000);
    return output;
}

class Lv2HostProgramsTest : public testing::Test
{
protected:
    Lv2HostProgramsTest()
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("zp44-lv2-hosts", "", false))
    {
        // The build's bundle first, then LV2's own vocabulary bundles, which lilv's hosts read.
        setenv ("LV2_PATH", (juce::File (ZP44_LV2_BUNDLE).getParentDirectory().getFullPathName() + ":/usr/lib/lv2").toRawUTF8(), 1);
        folder.createDirectory();
    }

    ~Lv2HostProgramsTest() override
    {
        folder.deleteRecursively();
    }

    /** The test signal as a float WAV file with the given number of channels, quiet enough that
        the output stays within ecasound's -1..1, at which it cuts. */
    juce::File writeInput (int numChannels) const
    {
        const auto file = folder.getChildFile ("input-" + juce::String (numChannels) + ".wav");
        auto input = hosttest::makeInput (numChannels);
        input.applyGain (0.25f);
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::FileOutputStream (file), hosttest::sampleRate, (unsigned int) numChannels, 32, {}, 0));
        EXPECT_NE (writer, nullptr);

        if (writer != nullptr)
            writer->writeFromAudioSampleBuffer (input, 0, input.getNumSamples());

        return file;
    }

    static juce::AudioBuffer<float> readWav (const juce::File& file)
    {
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (new juce::FileInputStream (file), true));

        if (reader == nullptr)
            return {};

        juce::AudioBuffer<float> buffer ((int) reader->numChannels, (int) reader->lengthInSamples);
        reader->read (&buffer, 0, buffer.getNumSamples(), 0, true, true);
        return buffer;
    }

    /** zp44-render at Amount -9 dB and LowPass 1000 Hz, without its appended tail. */
    juce::AudioBuffer<float> renderReference (const juce::File& input) const
    {
        const auto output = folder.getChildFile ("reference.wav");
        const auto log = outputOf ({ ZP44_RENDER, input.getFullPathName(), output.getFullPathName(), "--amount", "-9", "--lowpass", "1000", "--bits", "32f", "--force" });
        auto rendered = readWav (output);
        EXPECT_GE (rendered.getNumSamples(), hosttest::numSamples) << log;
        rendered.setSize (rendered.getNumChannels(), hosttest::numSamples, true);
        return rendered;
    }

    static void expectClose (const juce::AudioBuffer<float>& actual, const juce::AudioBuffer<float>& expected, const juce::String& log)
    {
        ASSERT_EQ (actual.getNumChannels(), expected.getNumChannels()) << log;
        ASSERT_GE (actual.getNumSamples(), expected.getNumSamples()) << log;
        const auto peak = expected.getMagnitude (0, expected.getNumSamples());
        ASSERT_GT (peak, 0.1f);

        for (int channel = 0; channel < expected.getNumChannels(); ++channel)
            for (int i = 0; i < expected.getNumSamples(); ++i)
                if (! (std::abs (actual.getSample (channel, i) - expected.getSample (channel, i)) <= 1.0e-5f * peak))
                    FAIL() << "channel " << channel << ", sample " << i << ": " << actual.getSample (channel, i) << " against " << expected.getSample (channel, i) << "\n"
                           << log;
    }

    juce::File folder;
};

TEST_F (Lv2HostProgramsTest, FileHostsRenderAsZp44Render)
{
    struct Case
    {
        const char* name;
        int numChannels;
        std::function<juce::StringArray (const juce::File& input, const juce::File& output)> command;
    };

    // ecasound sets the control ports by position, outputs included: latency, freeWheeling,
    // enabled, amount, lowpass, mix, meter, as its lv2-register lists them.
    const auto ecasound = [] (int numChannels)
    {
        return [numChannels] (const juce::File& input, const juce::File& output)
        {
            return juce::StringArray { ZP44_ECASOUND, "-q", "-f:f32_le," + juce::String (numChannels) + ",48000", "-i", input.getFullPathName(), "-o", output.getFullPathName(), "-elv2:" + pluginUri + ",0,0,1,-9,1000,1,0" };
            };
    };

    const Case cases[] {
        // lv2apply runs one frame per call.
        { "lv2apply", 2, [] (const juce::File& input, const juce::File& output)
          { return juce::StringArray { ZP44_LV2APPLY, "-i", input.getFullPathName(), "-o", output.getFullPathName(), "-c", "amount", "-9", "-c", "lowpass", "1000", pluginUri }; } },
        { "ecasound, stereo chain", 2, ecasound (2) },
        { "ecasound, mono chain", 1, ecasound (1) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto input = writeInput (c.numChannels);
        const auto output = folder.getChildFile (juce::String (c.name).replaceCharacters (" ,", "--") + ".wav");
        const auto log = outputOf (c.command (input, output));
        ASSERT_TRUE (output.existsAsFile()) << log;
        expectClose (readWav (output), renderReference (input), log);
    }
}

TEST_F (Lv2HostProgramsTest, JalvSetsAndReportsTheControls)
{
    // A server named after the build tree, so no other run meets it; no client starts its own.
    const auto serverName = "zp44-lv2-" + juce::String::toHexString (juce::String (ZP44_LV2_BUNDLE).hashCode64());
    setenv ("JACK_DEFAULT_SERVER", serverName.toRawUTF8(), 1);
    setenv ("JACK_NO_START_SERVER", "1", 1);
    setenv ("JACK_NO_AUDIO_RESERVATION", "1", 1);
    const auto log = folder.getChildFile ("jack.log").getFullPathName().toStdString();
    ChildProgram server ({ ZP44_JACKD, "--no-realtime", "-d", "dummy", "-r", "48000", "-p", "256", "-C", "2", "-P", "2" }, {}, log);
    ASSERT_TRUE (server.started());
    ASSERT_TRUE (outputOf ({ ZP44_JACK_WAIT, "--wait", "--timeout", "20" }).contains ("server is available")) << "no JACK server";

    // jalv reads its commands from the console, one after the other once it runs.
    const juce::String commands = "sleep 1; echo controls; sleep 1; echo 'set amount -12'; sleep 1; echo 'set lowpass 1000'; sleep 1; echo controls; sleep 1";
    const auto output = outputOf ({ "/bin/sh", "-c", "(" + commands + ") | " + juce::String (ZP44_JALV) + " -c amount=-9 '" + pluginUri + "'" });
    server.stop();

    EXPECT_TRUE (output.contains ("amount = -9.000000\nlowpass = 20000.000000\nmix = 1.000000")) << output;
    EXPECT_TRUE (output.contains ("amount = -12.000000\nlowpass = 1000.000000\nmix = 1.000000")) << output;
}
} // namespace
