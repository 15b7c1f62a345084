#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** What one run of zp44-render is asked to do, as read from its command line. Parameter values
    are in real units; an empty optional leaves the plug-in's default (or the state file's value). */
struct RenderSettings
{
    /** The sample formats the output may be written in. */
    enum class Bits
    {
        int16,
        int24,
        float32
    };

    juce::String input;
    juce::String output;
    std::optional<double> amountDb;
    std::optional<double> lowPassHz;
    std::optional<double> mix;
    juce::String stateFile;
    int blockSize = 512;
    bool meterFollowsOutput = false;
    std::optional<Bits> bits;
    bool force = false;
    juce::String demoDirectory;
    bool showHelp = false;
};
