#include "ProcessorSetup.h"

#include "NumberText.h"

namespace
{
// A state block holds three numbers in a short XML element; anything far larger is not one.
constexpr juce::int64 largestStateFile = 1 << 20;
} // namespace

const std::array<ProcessorSetup::Option, 3> ProcessorSetup::options { {
    { "amount", "AMOUNT", "dB", "wet level" },
    { "lowpass", "LP", "Hz", "wet low-pass cut-off" },
    { "mix", "MIX", "", "blend: dry weight 2 - X, wet weight X" },
} };

juce::Result ProcessorSetup::apply (const RenderSettings& settings, Zp44AudioProcessor& processor)
{
    if (settings.stateFile.isNotEmpty())
    {
        const auto loaded = loadState (juce::File::getCurrentWorkingDirectory().getChildFile (settings.stateFile), processor);

        if (loaded.failed())
            return loaded;
    }

    for (const auto& [name, text] : settings.parameterTexts)
    {
        const auto* option = findOption (name);
        const auto result = option != nullptr ? setValue (*option, text, processor) : juce::Result::fail ("unknown option '--" + name + "'");

        if (result.failed())
            return result;
    }

    processor.setMeterSourceIsOutput (settings.meterFollowsOutput ? 1 : 0);
    return juce::Result::ok();
}

bool ProcessorSetup::isParameterOption (const juce::String& name)
{
    return findOption (name) != nullptr;
}

const ProcessorSetup::Option* ProcessorSetup::findOption (const juce::String& name)
{
    for (const auto& option : options)
        if (name == option.name)
            return &option;

    return nullptr;
}

std::vector<std::pair<juce::String, double>> ProcessorSetup::currentValues (Zp44AudioProcessor& processor)
{
    std::vector<std::pair<juce::String, double>> values;

    for (const auto& option : options)
    {
        const auto& parameter = findParameter (option, processor);
        values.emplace_back (option.name, realValueAt (parameter, parameter.getValue()));
    }

    return values;
}

juce::String ProcessorSetup::describeValues (Zp44AudioProcessor& processor)
{
    juce::StringArray parts;
    const auto values = currentValues (processor);

    for (size_t i = 0; i < options.size(); ++i)
        parts.add (juce::String (options[i].name) + " " + withUnit (values[i].second, options[i]));

    return parts.joinIntoString (", ");
}

juce::String ProcessorSetup::describeOptions (Zp44AudioProcessor& processor)
{
    juce::String text;

    for (const auto& option : options)
    {
        const auto& parameter = findParameter (option, processor);
        const auto argument = "--" + juce::String (option.name) + " " + (juce::String (option.unit).isEmpty() ? "X" : juce::String (option.unit).toUpperCase());
        text << "  " << argument.paddedRight (' ', 17) << option.help << ", " << withUnit (realValueAt (parameter, 0.0f), option)
             << " to " << withUnit (realValueAt (parameter, 1.0f), option)
             << " (default " << withUnit (realValueAt (parameter, parameter.getValue()), option) << ")\n";
    }

    return text;
}

juce::Result ProcessorSetup::loadState (const juce::File& file, Zp44AudioProcessor& processor)
{
    const auto name = file.getFullPathName();

    if (! file.existsAsFile())
        return juce::Result::fail ("state file " + name + " does not exist");

    if (file.getSize() > largestStateFile)
        return juce::Result::fail ("state file " + name + " is too large to be a ZP44 state block");

    juce::MemoryBlock block;

    if (! file.loadFileAsData (block))
        return juce::Result::fail ("cannot read state file " + name);

    // The processor ignores a block it cannot read, silently, as a host expects; here the user
    // asked for this file's settings, so a block that would change nothing is an error.
    const auto element = juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());

    if (element == nullptr || ! element->hasTagName (processor.getName()))
        return juce::Result::fail ("state file " + name + " is not a ZP44 state block (the binary block a host saves for the plug-in)");

    processor.setStateInformation (block.getData(), (int) block.getSize());
    return juce::Result::ok();
}

juce::Result ProcessorSetup::setValue (const Option& option, const juce::String& text, Zp44AudioProcessor& processor)
{
    const auto name = "--" + juce::String (option.name);
    const auto parsed = NumberText::parse (text);

    if (! parsed.has_value())
        return juce::Result::fail (name + " needs a number, not '" + text + "'");

    const auto value = *parsed;
    auto& parameter = findParameter (option, processor);
    const auto lowest = realValueAt (parameter, 0.0f);
    const auto highest = realValueAt (parameter, 1.0f);

    if (! (value >= lowest && value <= highest))
        return juce::Result::fail (name + " must be from " + withUnit (lowest, option) + " to "
                                   + withUnit (highest, option) + ", not " + withUnit (value, option));

    parameter.setValue (parameter.getValueForText (juce::String (value, 12)));
    return juce::Result::ok();
}

juce::AudioProcessorParameter& ProcessorSetup::findParameter (const Option& option, Zp44AudioProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
        if (auto* general = dynamic_cast<CustomAudioParameterGeneral*> (parameter); general != nullptr && general->paramID == option.parameterId)
            return *general;

    // The table above names the processor's own parameters; a missing one is a programming error.
    jassertfalse;
    return *processor.getParameters().getFirst();
}

double ProcessorSetup::realValueAt (const juce::AudioProcessorParameter& parameter, float normalised)
{
    return parameter.getText (normalised, 64).getDoubleValue();
}

juce::String ProcessorSetup::withUnit (double value, const Option& option)
{
    const auto text = NumberText::format (value);
    return juce::String (option.unit).isEmpty() ? text : text + " " + option.unit;
}
