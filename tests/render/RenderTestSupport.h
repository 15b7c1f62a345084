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

/** Starts zp44-render, sends it SIGINT after delayMs milliseconds and returns its exit code. */
int runRendererAndInterrupt (const juce::StringArray& arguments, int delayMs);
} // namespace rendertest
