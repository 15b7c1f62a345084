#pragma once

#include "RenderSettings.h"

/** Reads zp44-render's arguments into RenderSettings. Checks the syntax and the ranges that
    belong to the program itself (block size, choices); parameter ranges belong to the
    plug-in's parameters and are checked where they are applied (ProcessorSetup). */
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

    /** Parses the arguments that follow the program's name. */
    static Parsed parse (const juce::StringArray& arguments);

    /** The help text; parameterOptions are the lines that describe the parameters' options
        (ProcessorSetup::describeOptions), which know their ranges and defaults. */
    static juce::String usage (const juce::String& parameterOptions);

private:
    static juce::Result readOption (const juce::String& name, const juce::String& value, RenderSettings& settings);
    static bool takesValue (const juce::String& name);
};
