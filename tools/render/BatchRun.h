#pragma once

#include "RenderJob.h"

#include <atomic>

/** Every render a command line asks for: one INPUT into OUTPUT, or many files and folders into
    a folder, several at once. Prints one line per file as each finishes, a total for several,
    and the progress of the whole on a terminal; a file that fails is reported and the others
    go on. */
class BatchRun final
{
public:
    /** Runs everything settings asks for; returns the process's exit status: 0 when every file
        was written, 2 for a bad value, 1 when any other file failed, 128 + the signal when
        interrupted. */
    static int run (const RenderSettings& settings);

    /** The renders settings names: folders are expanded to the audio files in them, each
        rendered into the output folder under its own name. Inputs that give none are listed
        in refused with the reason. */
    static std::vector<RenderJob::Target> listTargets (const RenderSettings& settings, juce::StringArray& refused);

private:
    struct Progress
    {
        std::atomic<double> done { 0.0 };
        std::atomic<double> total { 0.0 };
    };

    class Printer;

    static int exitCodeOf (const std::vector<RenderJob::Status>& statuses);
};
