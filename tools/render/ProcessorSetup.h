#pragma once

#include "FactoryBank.h"
#include "ParameterTable.h"
#include "RenderSettings.h"
#include "Zp44AudioProcessor.h"

/** Puts a processor into the state a render asks for: the saved state block, then the factory
    preset, then the parameter values given, then the meter's source. The options, their ranges, help and value laws are
    the parameter table's: a value is the parameter's real one ("-9", "1200", "1.5"), or a text
    as the window reads it ("-9 dB", "1.2k", "50 %"), so this program holds no copy of either. */
class ProcessorSetup final
{
public:
    /** Applies the settings; a failure names the option or file and what it accepts, and may
        leave the processor partly set. */
    static juce::Result apply (const RenderSettings& settings, Zp44AudioProcessor& processor);

    /** The factory preset of this name, in any case; nullptr for none. */
    static const FactoryBank::Preset* findPreset (const juce::String& name);

    /** The presets' names for a message: "'Default', 'Kick Weight', ...". */
    static juce::String presetNames();

    /** One line per factory preset: its name, its values in real units and its description. */
    static juce::String describePresets();

    /** True for the name (without dashes) of an option that sets a parameter. */
    static bool isParameterOption (const juce::String& name);

    /** Help lines for the parameter options: range, unit and default, and the window's texts
        where they differ from the real values. */
    static juce::String describeOptions();

    /** Each parameter's option name and current real value, in the table's order. */
    static std::vector<std::pair<juce::String, double>> currentValues (Zp44AudioProcessor& processor);

    /** The current values for a message: "amount -20 dB, lowpass 500 Hz, mix 1". */
    static juce::String describeValues (Zp44AudioProcessor& processor);

private:
    using Entry = ParameterTable::Entry;

    static const Entry* findEntry (const juce::String& option);
    static juce::Result loadState (const juce::File& file, Zp44AudioProcessor& processor);
    static juce::Result setValue (const Entry& entry, const juce::String& text, Zp44AudioProcessor& processor);
    static juce::AudioProcessorParameter& findParameter (const Entry& entry, Zp44AudioProcessor& processor);
    /** The window shows some values otherwise than as their real values (Mix as a balance). */
    static bool windowShowsRealValues (const Entry& entry);
    /** The unit of the entry's real values: none where the window's unit is of its own texts. */
    static juce::String realUnit (const Entry& entry);
    static juce::String withUnit (double value, const Entry& entry);
};
