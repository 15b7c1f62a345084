#pragma once

#include "AudioFiles.h"
#include "OfflineRenderer.h"
#include "RenderSettings.h"
#include "RenderSummary.h"

/** One render of an input (a file or standard input) into an output (a file or standard
    output): checks everything that can be checked before any audio is written, renders a file
    into a hidden temporary file beside it and renames it into place only when the render
    completed, so a failed or interrupted run leaves no output behind. */
class RenderJob final
{
public:
    enum class Status
    {
        done,
        badValue,
        failed,
        interrupted
    };

    /** The status and, for the user, the summary line or the reason of the failure. */
    struct Outcome
    {
        Status status = Status::done;
        juce::String message;
        /** What the input's header claimed and was not believed, what was converted or dropped,
            one line each. */
        juce::StringArray warnings;
        /** The settings used, levels, clips and time, for --json. */
        juce::var report;
    };

    /** An input and where it goes; "-" stands for standard input or output. */
    struct Target
    {
        juce::String input;
        juce::String output;
    };

    /** Told the seconds of audio done and the total, -1 while a pipe's length is unknown. */
    using Progress = std::function<void (double done, double total)>;

    /** Runs the render the settings describe. Paths are relative to the working directory.
        Stops when InterruptSignal was raised. */
    static Outcome run (const RenderSettings& settings, const Target& target, const Progress& progress);

    /** The process's exit code for a status: 0 done, 2 bad values, 1 other failures, 128 + the
        signal when interrupted. */
    static int exitCode (Status status);

    /** A path as messages give it: in full, "standard input" or "standard output" for "-". */
    static juce::String describe (const juce::String& path, bool output);

private:
    /** What the checks found: the processor set up, the input open, the output's form. */
    struct Source
    {
        Zp44AudioProcessor& processor;
        SoundFileReader& reader;
        const AudioFiles& files;
        FileFormat::Container container;
        SampleFormat format;
        bool dither;
    };

    class Run;

    static juce::Result checkOutput (const juce::String& input, const juce::String& output, bool force);
    static juce::Result checkSampleRate (const juce::String& input, double sampleRate);
    static juce::Result chooseContainer (const juce::String& output, FileFormat::Container& container);
};
