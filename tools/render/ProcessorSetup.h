#pragma once

#include "RenderSettings.h"
#include "Zp44AudioProcessor.h"

#include <array>

/** Puts a processor into the state a render asks for: the saved state block, then the parameter
    values given, then the meter's source. Values go through the parameters' own laws (their
    text-to-value conversion, as a host's typed entry does), and their valid ranges are read from
    the parameters, so this program holds no copy of either. */
class ProcessorSetup final
{
public:
    /** Applies the settings; a failure names the option or file and what it accepts, and may
        leave the processor partly set. */
    static juce::Result apply (const RenderSettings& settings, Zp44AudioProcessor& processor);

    /** True for the name (without dashes) of an option that sets a parameter. */
    static bool isParameterOption (const juce::String& name);

    /** Help lines for the parameter options: range, unit and the processor's current value. */
    static juce::String describeOptions (Zp44AudioProcessor& processor);

    /** Each parameter's option name and current real value, in the options' order. */
    static std::vector<std::pair<juce::String, double>> currentValues (Zp44AudioProcessor& processor);

    /** The current values for a message: "amount -20 dB, lowpass 500 Hz, mix 1". */
    static juce::String describeValues (Zp44AudioProcessor& processor);

private:
    struct Option
    {
        const char* name;
        const char* parameterId;
        const char* unit;
        const char* help;
    };

    static const std::array<Option, 3> options;

    static const Option* findOption (const juce::String& name);
    static juce::Result loadState (const juce::File& file, Zp44AudioProcessor& processor);
    static juce::Result setValue (const Option& option, const juce::String& text, Zp44AudioProcessor& processor);
    static juce::AudioProcessorParameter& findParameter (const Option& option, Zp44AudioProcessor& processor);
    static double realValueAt (const juce::AudioProcessorParameter& parameter, float normalised);
    static juce::String withUnit (double value, const Option& option);
};
