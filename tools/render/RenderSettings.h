#pragma once

#include "SampleFormat.h"

#include <optional>
#include <utility>
#include <vector>

/** What one run of zp44-render is asked to do, as read from its command line. Parameter values
    are kept as typed, for the parameters' own laws to read; an absent one leaves the plug-in's
    default (or the state file's value). */
struct RenderSettings
{
    /** The files, folders or "-" (standard input) to render. */
    juce::StringArray inputs;
    /** The output file or "-" (standard output) for a single input; empty with outputFolder. */
    juce::String output;
    juce::String outputFolder;
    /** Each parameter option given, without its dashes, with its value's text. */
    std::vector<std::pair<juce::String, juce::String>> parameterTexts;
    juce::String stateFile;
    /** A factory preset's name as typed; applied after the state file, before the parameter options. */
    juce::String presetName;
    int blockSize = 512;
    bool meterFollowsOutput = false;
    std::optional<SampleFormat> bits;
    bool dither = true;
    /** Applied after the plug-in, to the output only. */
    double gainDb = 0.0;
    /** The output's peak level asked for, in dBFS, which replaces gainDb. */
    std::optional<double> normalizeDbfs;
    bool tail = true;
    bool force = false;
    /** How many files render at once; 0 for as many as the machine has cores. */
    int jobs = 0;
    bool quiet = false;
    bool json = false;
    juce::String demoDirectory;
    bool showHelp = false;
    bool listPresets = false;
    bool showVersion = false;
};
