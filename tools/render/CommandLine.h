#pragma once

#include "RenderSettings.h"

/** Reads zp44-render's arguments into RenderSettings. Checks the syntax and the ranges that
    belong to the program itself (block size, choices, levels); parameter values belong to the
    plug-in's parameters and are read where they are applied (ProcessorSetup). */
class CommandLine final
{
public:
    /** The outcome of parsing: settings when result is ok, otherwise a message for the user. */
    struct Parsed
    {
        juce::Result result = juce::Result::ok();
        RenderSettings settings;
    };

    /** The block sizes the renderer accepts, in samples. */
    static constexpr int smallestBlock = 1;
    static constexpr int largestBlock = 65536;
    /** The levels --gain and --normalize take, in dB. */
    static constexpr double lowestLevelDb = -96.0;
    static constexpr double highestGainDb = 96.0;
    static constexpr double defaultNormalizeDbfs = -1.0;
    static constexpr int mostJobs = 256;

    /** Parses the arguments that follow the program's name. */
    static Parsed parse (const juce::StringArray& arguments);

    /** The help text; parameterOptions are the lines that describe the parameters' options
        (ProcessorSetup::describeOptions), which know their ranges and defaults. */
    static juce::String usage (const juce::String& parameterOptions);

    /** The --version line. */
    static juce::String version();

private:
    static juce::Result readOption (const juce::String& name, const juce::String& value, bool hasValue, RenderSettings& settings);
    static juce::Result readFlag (const juce::String& name, bool hasValue, RenderSettings& settings);
    static juce::Result readFiles (const juce::StringArray& files, RenderSettings& settings);
    static juce::Result checkDemo (const juce::StringArray& files, const juce::StringArray& renderOptions);
    static bool takesValue (const juce::String& name);
    /** The long name of a short option ("-o" is "--output-folder"), empty for an unknown one. */
    static juce::String longNameOf (const juce::String& shortOption);
};
