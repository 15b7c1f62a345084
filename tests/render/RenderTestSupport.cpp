#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <sndfile.h>

#include <cmath>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace rendertest
{
namespace
{
    std::unique_ptr<juce::AudioFormat> formatFor (const juce::File& file)
    {
        if (file.hasFileExtension ("flac"))
            return std::make_unique<juce::FlacAudioFormat>();

        if (file.hasFileExtension ("aif;aiff"))
            return std::make_unique<juce::AiffAudioFormat>();

        return std::make_unique<juce::WavAudioFormat>();
    }
} // namespace

ScratchFolder::ScratchFolder()
    // A name of its own: CTest runs the tests in parallel processes, which would race for the
    // same "nonexistent" name.
    : folder (juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("zp44-render-test-" + juce::Uuid().toString()))
{
    folder.createDirectory();
}

ScratchFolder::~ScratchFolder()
{
    folder.deleteRecursively();
}

juce::File ScratchFolder::file (const juce::String& name) const
{
    return folder.getChildFile (name);
}

juce::StringArray ScratchFolder::fileNames() const
{
    juce::StringArray names;

    // Without ignoreHiddenFiles the search includes the hidden temporary files.
    for (const auto& entry : folder.findChildFiles (juce::File::findFiles, false))
        names.add (entry.getFileName());

    // The search promises no order, so the names are sorted to let tests compare whole lists.
    names.sort (false);
    return names;
}

juce::int64 tailSamples (double sampleRate)
{
    // 5155.2 becomes 5156 at 48000 Hz. Tests compare lengths exactly, so the rounding has to match
    // the program's.
    return (juce::int64) std::ceil (0.1074 * sampleRate);
}

juce::AudioBuffer<float> makeSignal (int channels, int length, double sampleRate)
{
    juce::AudioBuffer<float> buffer (channels, length);
    // The fixed seed repeats the noise on every call; the single generator runs on from channel to
    // channel, so their noise differs. The peaks stay within 0.3 + 0.2 = 0.5.
    juce::Random random (44);

    for (int channel = 0; channel < channels; ++channel)
        for (int i = 0; i < length; ++i)
            buffer.setSample (channel, i, 0.3f * (2.0f * random.nextFloat() - 1.0f) + 0.2f * (float) std::sin (juce::MathConstants<double>::twoPi * 68.0 * i / sampleRate + channel));

    return buffer;
}

void writeAudioFile (const juce::File& file, const juce::AudioBuffer<float>& samples, double sampleRate, int bitsPerSample)
{
    // FileOutputStream appends to an existing file, so an old one has to go first.
    file.deleteFile();
    auto format = formatFor (file);
    auto stream = std::make_unique<juce::FileOutputStream> (file);
    ASSERT_TRUE (stream->openedOk()) << file.getFullPathName();
    std::unique_ptr<juce::AudioFormatWriter> writer (format->createWriterFor (stream.get(), sampleRate, (unsigned int) samples.getNumChannels(), bitsPerSample, {}, 0));
    ASSERT_NE (writer, nullptr) << file.getFullPathName();
    // The writer owns the stream only once it has been created, so the release waits until then;
    // on failure the unique_ptr still frees the stream.
    stream.release();
    ASSERT_TRUE (writer->writeFromAudioSampleBuffer (samples, 0, samples.getNumSamples()));
}

AudioFile readAudioFile (const juce::File& file)
{
    juce::AudioFormatManager manager;
    manager.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (manager.createReaderFor (file));
    AudioFile result;

    if (reader == nullptr)
    {
        // ASSERT macros need a void function, so here the failure is recorded and an empty result
        // returned.
        ADD_FAILURE() << "cannot read " << file.getFullPathName();
        return result;
    }

    result.samples.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&result.samples, 0, result.samples.getNumSamples(), 0, true, true);
    result.sampleRate = reader->sampleRate;
    result.formatName = reader->getFormatName();
    result.bitsPerSample = reader->bitsPerSample;
    return result;
}

Run runRenderer (const juce::StringArray& arguments)
{
    juce::StringArray command { ZP44_RENDER_PATH };
    command.addArray (arguments);
    juce::ChildProcess process;
    Run run;

    if (! process.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
    {
        ADD_FAILURE() << "cannot start " << ZP44_RENDER_PATH;
        return run;
    }

    // Reading comes before waiting: a program that fills the output pipe would otherwise block and
    // never finish.
    run.output = process.readAllProcessOutput();
    process.waitForProcessToFinish (60000);
    run.exitCode = (int) process.getExitCode();
    return run;
}

int runRendererAndInterrupt (const juce::StringArray& arguments, int delayMs, int signalNumber)
{
    std::vector<std::string> storage { ZP44_RENDER_PATH };

    for (const auto& argument : arguments)
        storage.push_back (argument.toStdString());

    std::vector<char*> argv;

    for (auto& text : storage)
        argv.push_back (text.data());

    argv.push_back (nullptr);
    const auto pid = fork();

    if (pid == 0)
    {
        execv (argv[0], argv.data());
        _exit (127);
    }

    juce::Thread::sleep (delayMs);
    kill (pid, signalNumber);
    int status = 0;
    waitpid (pid, &status, 0);
    return WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
}

Run runShell (const juce::String& commandLine)
{
    juce::ChildProcess process;
    Run run;

    if (! process.start (juce::StringArray { "/bin/bash", "-o", "pipefail", "-c", commandLine }, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
    {
        ADD_FAILURE() << "cannot start bash";
        return run;
    }

    run.output = process.readAllProcessOutput();
    process.waitForProcessToFinish (60000);
    run.exitCode = (int) process.getExitCode();
    return run;
}

juce::String rendererCommand()
{
    return juce::String (ZP44_RENDER_PATH).quoted ('\'');
}

void writeSoundFile (const juce::File& file, int format, int channels, int sampleRate, const std::vector<double>& samples)
{
    SF_INFO info {};
    info.format = format;
    info.channels = channels;
    info.samplerate = sampleRate;
    auto* opened = sf_open (file.getFullPathName().toRawUTF8(), SFM_WRITE, &info);
    ASSERT_NE (opened, nullptr) << file.getFullPathName() << ": " << sf_strerror (nullptr);
    sf_command (opened, SFC_SET_NORM_DOUBLE, nullptr, SF_FALSE);
    EXPECT_EQ (sf_write_double (opened, samples.data(), (sf_count_t) samples.size()), (sf_count_t) samples.size());
    sf_close (opened);
}

SoundFile readSoundFile (const juce::File& file)
{
    SF_INFO info {};
    SoundFile result;
    auto* opened = sf_open (file.getFullPathName().toRawUTF8(), SFM_READ, &info);

    if (opened == nullptr)
    {
        ADD_FAILURE() << "cannot read " << file.getFullPathName() << ": " << sf_strerror (nullptr);
        return result;
    }

    sf_command (opened, SFC_SET_NORM_DOUBLE, nullptr, SF_FALSE);
    result.format = info.format;
    result.channels = info.channels;
    result.sampleRate = info.samplerate;
    result.samples.resize ((size_t) (info.frames * info.channels));
    sf_read_double (opened, result.samples.data(), (sf_count_t) result.samples.size());
    sf_close (opened);
    return result;
}
} // namespace rendertest
