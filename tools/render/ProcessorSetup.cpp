#include "ProcessorSetup.h"

#include "NumberText.h"

namespace
{
// A state block holds three numbers in a short XML element; anything far larger is not one.
constexpr juce::int64 largestStateFile = 1 << 20;
} // namespace

juce::Result ProcessorSetup::apply (const RenderSettings& settings, Zp44AudioProcessor& processor)
{
    if (settings.stateFile.isNotEmpty())
    {
        const auto loaded = loadState (juce::File::getCurrentWorkingDirectory().getChildFile (settings.stateFile), processor);

        if (loaded.failed())
            return loaded;
    }

    // Checked when the command line was read; a preset is data, not the user's typing, so it
    // applies whole, and the options given override it whether they came before or after.
    if (const auto* preset = findPreset (settings.presetName))
        processor.applyPreset (*preset);

    for (const auto& [name, text] : settings.parameterTexts)
    {
        const auto* entry = findEntry (name);
        const auto result = entry != nullptr ? setValue (*entry, text, processor) : juce::Result::fail ("unknown option '--" + name + "'");

        if (result.failed())
            return result;
    }

    processor.setMeterSourceIsOutput (settings.meterFollowsOutput ? 1 : 0);
    return juce::Result::ok();
}

const FactoryBank::Preset* ProcessorSetup::findPreset (const juce::String& name)
{
    for (const auto& preset : FactoryBank::presets)
        if (name.equalsIgnoreCase (preset.name))
            return &preset;

    return nullptr;
}

juce::String ProcessorSetup::presetNames()
{
    juce::StringArray names;

    for (const auto& preset : FactoryBank::presets)
        names.add ("'" + juce::String (preset.name) + "'");

    return names.joinIntoString (", ");
}

juce::String ProcessorSetup::describePresets()
{
    juce::String text;

    for (const auto& preset : FactoryBank::presets)
    {
        juce::StringArray values;

        for (size_t i = 0; i < ParameterTable::entries.size(); ++i)
            values.add (juce::String (ParameterTable::entries[i].renderOption) + " " + withUnit (preset.values[i], ParameterTable::entries[i]));

        text << juce::String (preset.name).paddedRight (' ', 14) << " " << values.joinIntoString (", ").paddedRight (' ', 40) << " " << preset.description << "\n";
    }

    return text;
}

bool ProcessorSetup::isParameterOption (const juce::String& name)
{
    return findEntry (name) != nullptr;
}

const ProcessorSetup::Entry* ProcessorSetup::findEntry (const juce::String& option)
{
    for (const auto& entry : ParameterTable::entries)
        if (option == entry.renderOption)
            return &entry;

    return nullptr;
}

std::vector<std::pair<juce::String, double>> ProcessorSetup::currentValues (Zp44AudioProcessor& processor)
{
    std::vector<std::pair<juce::String, double>> values;

    for (const auto& entry : ParameterTable::entries)
        values.emplace_back (entry.renderOption, ParameterTable::realValueAt (entry, findParameter (entry, processor).getValue()));

    return values;
}

juce::String ProcessorSetup::describeValues (Zp44AudioProcessor& processor)
{
    juce::StringArray parts;

    for (const auto& entry : ParameterTable::entries)
        parts.add (juce::String (entry.renderOption) + " " + withUnit (ParameterTable::realValueAt (entry, findParameter (entry, processor).getValue()), entry));

    return parts.joinIntoString (", ");
}

juce::String ProcessorSetup::describeOptions()
{
    juce::String text;

    for (const auto& entry : ParameterTable::entries)
    {
        const auto unit = realUnit (entry);
        const auto argument = "--" + juce::String (entry.renderOption) + " " + (unit.isEmpty() ? "X" : unit.toUpperCase());
        text << "  " << argument.paddedRight (' ', 17) << entry.help << ", " << withUnit (entry.minimum, entry) << " to " << withUnit (entry.maximum, entry)
             << " (default " << withUnit (entry.defaultValue, entry) << ")\n";

        // Three quarters of the way, a value well inside the range, as an example of the window's texts.
        if (! windowShowsRealValues (entry))
            text << juce::String().paddedRight (' ', 19) << "or as the window shows it, " << ParameterTable::windowText (entry, 0.0f) << " to "
                 << ParameterTable::windowText (entry, 1.0f) << ": " << ParameterTable::windowText (entry, 0.75f) << " is "
                 << withUnit (ParameterTable::realValueAt (entry, 0.75f), entry) << "\n";
    }

    return text;
}

juce::Result ProcessorSetup::loadState (const juce::File& file, Zp44AudioProcessor& processor)
{
    const auto name = file.getFullPathName();

    if (! file.existsAsFile())
        return juce::Result::fail ("state file " + name + " does not exist");

    // Checked before loading, so a huge file named by mistake is not read into memory. The limit
    // also keeps the size within an int for the calls below.
    if (file.getSize() > largestStateFile)
        return juce::Result::fail ("state file " + name + " is too large to be a ZP44 state block");

    juce::MemoryBlock block;

    if (! file.loadFileAsData (block))
        return juce::Result::fail ("cannot read state file " + name);

    // The processor ignores a block it cannot read, silently, as a host expects; here the user
    // asked for this file's settings, so a block that would change nothing is an error.
    const auto element = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());

    // Two cases fail here: data that holds no XML in JUCE's binary form, and XML whose tag is not
    // this processor's name, such as another plug-in's state.
    if (element == nullptr || ! element->hasTagName (processor.getName()))
        return juce::Result::fail ("state file " + name + " is not a ZP44 state block (the binary block a host saves for the plug-in)");

    processor.setStateInformation (block.getData(), (int) block.getSize());
    return juce::Result::ok();
}

juce::Result ProcessorSetup::setValue (const Entry& entry, const juce::String& text, Zp44AudioProcessor& processor)
{
    const auto name = "--" + juce::String (entry.renderOption);
    auto& parameter = findParameter (entry, processor);

    // A number alone is the real value, checked against the range; a text with a unit (or a
    // "k") is read as the window reads it, which limits it to the range.
    if (const auto value = NumberText::parse (text))
    {
        if (! (*value >= entry.minimum && *value <= entry.maximum))
            return juce::Result::fail (name + " must be from " + withUnit (entry.minimum, entry) + " to " + withUnit (entry.maximum, entry) + ", not "
                                       + withUnit (*value, entry));

        parameter.setValue (ParameterTable::hostValueForText (entry, juce::String (*value, 12)));
        return juce::Result::ok();
    }

    if (const auto normalised = ParameterTable::windowValueForText (entry, text))
    {
        parameter.setValue (*normalised);
        return juce::Result::ok();
    }

    return juce::Result::fail (name + " needs a number, or a text as the window shows it such as '" + ParameterTable::windowText (entry, (float) parameter.getDefaultValue())
                               + "', not '" + text + "'");
}

juce::AudioProcessorParameter& ProcessorSetup::findParameter (const Entry& entry, Zp44AudioProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
        if (auto* general = dynamic_cast<CustomAudioParameterGeneral*> (parameter); general != nullptr && general->paramID == entry.stateId)
            return *general;

    // The processor makes its parameters from the same table; a missing one is a programming error.
    jassertfalse;
    return *processor.getParameters().getFirst();
}

bool ProcessorSetup::windowShowsRealValues (const Entry& entry)
{
    return entry.window.scale == 1.0 && entry.window.offset == 0.0;
}

juce::String ProcessorSetup::realUnit (const Entry& entry)
{
    return windowShowsRealValues (entry) ? juce::String (entry.unit) : juce::String();
}

juce::String ProcessorSetup::withUnit (double value, const Entry& entry)
{
    const auto text = NumberText::format (value);
    const auto unit = realUnit (entry);
    return unit.isEmpty() ? text : text + " " + unit;
}
