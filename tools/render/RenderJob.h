#pragma once

#include "AudioFiles.h"
#include "RenderSettings.h"
#include "Zp44AudioProcessor.h"

/** One file-to-file render: checks everything that can be checked before any audio is written,
    renders into a hidden temporary file beside the output and renames it into place only when
    the render completed, so a failed or interrupted run leaves no output behind. */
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
        /** What the input's header claimed and was not believed, one line each. */
        juce::StringArray warnings;
    };

    /** Runs the render the settings describe. Paths are relative to the working directory. */
    static Outcome run (const RenderSettings& settings);

    /** The process's exit code for a status: 0 done, 2 bad values, 1 other failures, 130 interrupted. */
    static int exitCode (Status status);

private:
    /** What the checks found: the processor set up, the input open, the output's sample format. */
    struct Source
    {
        Zp44AudioProcessor& processor;
        juce::AudioFormatReader& reader;
        juce::AudioFormat& format;
        int bitsPerSample;
    };

    static Outcome renderInto (const juce::File& outputFile, const Source& source, const RenderSettings& settings);
    static juce::Result checkOutput (const juce::File& input, const juce::File& output, bool force);
    static juce::Result checkSampleRate (const juce::File& input, double sampleRate);
};
