#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

namespace rendertest
{
/** A file's samples with its rate and format, as read back by JUCE's readers. */
struct AudioFile
{
    juce::AudioBuffer<float> samples;
    double sampleRate = 0.0;
    juce::String formatName;
    unsigned int bitsPerSample = 0;
};

/** What a run of the built program gave. */
struct Run
{
    int exitCode = -1;
    juce::String output;
};

/** A fresh, empty folder for one test, removed when it goes. */
class ScratchFolder final
{
public:
    ScratchFolder();
    ~ScratchFolder();

    juce::File file (const juce::String& name) const;

    /** The names of every file in the folder, hidden ones included. */
    juce::StringArray fileNames() const;

private:
    juce::File folder;
};

/** The processor's tail, 107.4 ms, rounded up to whole samples: what a render adds after the input. */
juce::int64 tailSamples (double sampleRate);

/** Noise plus a 68 Hz sine, different in every channel, the same on every call. */
juce::AudioBuffer<float> makeSignal (int channels, int length, double sampleRate);

/** Writes samples with JUCE's writer for the file's extension (.wav, .aif, .flac); bits 32
    writes floats (WAV only). */
void writeAudioFile (const juce::File& file, const juce::AudioBuffer<float>& samples, double sampleRate, int bitsPerSample);

/** Reads a whole file with JUCE's WAV, AIFF and FLAC readers; fails the test when it cannot. */
AudioFile readAudioFile (const juce::File& file);

/** Runs zp44-render with the arguments and waits for it. */
Run runRenderer (const juce::StringArray& arguments);

/** Starts zp44-render, sends it signalNumber after delayMs milliseconds and returns its exit
    code, 128 + the signal when the signal ended it. */
int runRendererAndInterrupt (const juce::StringArray& arguments, int delayMs, int signalNumber);

/** Runs a shell command line (sox and zp44-render in pipes); its exit code and its output. */
Run runShell (const juce::String& commandLine);

/** The path of the built zp44-render, quoted for a shell. */
juce::String rendererCommand();

/** A file as libsndfile reads it: its format and every sample interleaved, integers as their
    integer values (a 16-bit sample of -3 as -3.0), floats as they are. */
struct SoundFile
{
    int format = 0;
    int channels = 0;
    int sampleRate = 0;
    std::vector<double> samples;
};

/** Writes samples (as SoundFile holds them) in libsndfile's format; fails the test when it cannot. */
void writeSoundFile (const juce::File& file, int format, int channels, int sampleRate, const std::vector<double>& samples);

SoundFile readSoundFile (const juce::File& file);
} // namespace rendertest
