#include "CommandLine.h"
#include "NumberText.h"
#include "ProcessorSetup.h"

#include <gtest/gtest.h>

namespace
{
void expectValues (Zp44AudioProcessor& processor, const FactoryBank::Preset& preset, std::optional<double> mix, const juce::String& what)
{
    const auto values = ProcessorSetup::currentValues (processor);
    ASSERT_EQ (values.size(), preset.values.size());

    for (size_t i = 0; i < values.size(); ++i)
    {
        const auto expected = values[i].first == "mix" && mix.has_value() ? *mix : preset.values[i];
        EXPECT_NEAR (values[i].second, expected, std::abs (expected) * 1.0e-5 + 1.0e-5) << what << ": " << values[i].first;
    }
}
} // namespace

TEST (ProcessorSetup, SetsRealValuesThroughTheParameters)
{
    Zp44AudioProcessor processor;
    RenderSettings settings;
    settings.parameterTexts = { { "amount", "-30" }, { "lowpass", "1234" }, { "mix", "0.5" } };
    settings.meterFollowsOutput = true;

    ASSERT_TRUE (ProcessorSetup::apply (settings, processor).wasOk());
    EXPECT_NEAR (processor.amountParam->get(), -30.0f, 1.0e-4f);
    EXPECT_NEAR (processor.lowPassParam->get(), 1234.0, 0.01);
    EXPECT_NEAR (processor.mixParam->get(), 0.5f, 1.0e-6f);
    EXPECT_EQ (processor.meterSourceIsOutput.load(), 1);
}

TEST (ProcessorSetup, RangesComeFromTheParametersAndTheirEndsAreAccepted)
{
    for (const auto& [amount, lowPass, mix] : { std::tuple { -96.0, 10.0, 0.0 }, std::tuple { 0.0, 20000.0, 2.0 } })
    {
        Zp44AudioProcessor processor;
        RenderSettings settings;
        settings.parameterTexts = { { "amount", juce::String (amount) }, { "lowpass", juce::String (lowPass) }, { "mix", juce::String (mix) } };
        EXPECT_TRUE (ProcessorSetup::apply (settings, processor).wasOk());
        EXPECT_NEAR (processor.lowPassParam->get(), lowPass, lowPass * 1.0e-6);
    }

    const auto help = ProcessorSetup::describeOptions();
    EXPECT_TRUE (help.contains ("--amount DB")) << help;
    EXPECT_TRUE (help.contains ("-96 dB to 0 dB (default -6 dB)")) << help;
    EXPECT_TRUE (help.contains ("10 Hz to 20000 Hz (default 20000 Hz)")) << help;
    EXPECT_TRUE (help.contains ("0 to 2 (default 1)")) << help;
    EXPECT_TRUE (help.contains ("or as the window shows it, -100.00 % to 100.00 %: 50.00 % is 1.5")) << help;
}

// The window's texts, read as the window reads what is typed into it; a number alone is the
// parameter's real value.
TEST (ProcessorSetup, ReadsTheWindowsTextsAndRealValues)
{
    const std::vector<std::tuple<const char*, const char*, double>> cases {
        { "lowpass", "1.2k", 1200.0 },
        { "lowpass", "1.2 kHz", 1200.0 },
        { "lowpass", "800", 800.0 },
        { "amount", "-9 dB", -9.0 },
        { "amount", "-9dB", -9.0 },
        { "amount", "-9", -9.0 },
        { "mix", "50 %", 1.5 },
        { "mix", "50%", 1.5 },
        { "mix", "-100 %", 0.0 },
        { "mix", "0.5", 0.5 },
        { "mix", "0 %", 1.0 },
    };

    for (const auto& [option, text, real] : cases)
    {
        Zp44AudioProcessor processor;
        RenderSettings settings;
        settings.parameterTexts = { { option, text } };
        ASSERT_TRUE (ProcessorSetup::apply (settings, processor).wasOk()) << option << " " << text;

        for (const auto& [name, value] : ProcessorSetup::currentValues (processor))
        {
            if (name != option)
                continue;

            EXPECT_NEAR (value, real, std::abs (real) * 1.0e-6 + 1.0e-6) << option << " " << text;
        }
    }

    Zp44AudioProcessor processor;
    RenderSettings settings;
    settings.parameterTexts = { { "mix", "half" } };
    EXPECT_EQ (ProcessorSetup::apply (settings, processor).getErrorMessage(), "--mix needs a number, or a text as the window shows it such as '0.00 %', not 'half'");
}

TEST (ProcessorSetup, StateFileIsAppliedAndOptionsOverrideIt)
{
    const juce::TemporaryFile stateFile;
    Zp44AudioProcessor saved;
    saved.getParameters()[0]->setValue (0.25f);
    saved.getParameters()[2]->setValue (0.75f);
    juce::MemoryBlock block;
    saved.getStateInformation (block);
    stateFile.getFile().replaceWithData (block.getData(), block.getSize());

    Zp44AudioProcessor processor;
    RenderSettings settings;
    settings.stateFile = stateFile.getFile().getFullPathName();
    settings.parameterTexts = { { "mix", "0.1" } };

    ASSERT_TRUE (ProcessorSetup::apply (settings, processor).wasOk());
    EXPECT_EQ (processor.getParameters()[0]->getValue(), 0.25f);
    EXPECT_NEAR (processor.mixParam->get(), 0.1f, 1.0e-6f);

    // A preset with the state: the state, then the preset, then the options.
    const auto& preset = FactoryBank::presets.back();
    settings.presetName = preset.name;
    Zp44AudioProcessor withPreset;
    ASSERT_TRUE (ProcessorSetup::apply (settings, withPreset).wasOk());
    expectValues (withPreset, preset, 0.1, "state, preset and --mix");
}

TEST (ProcessorSetup, RefusesStateFilesThatAreNoStateBlock)
{
    const juce::TemporaryFile file;
    juce::MemoryBlock otherPlugin;
    // Well-formed JUCE state data whose root tag belongs to something else, so decoding alone is
    // not enough to accept it.
    juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("OTHER"), otherPlugin);

    Zp44AudioProcessor saved;
    juce::MemoryBlock cutShort;
    saved.getStateInformation (cutShort);
    // setSize keeps the first half, so this block begins just like a good one and only its missing
    // end gives it away.
    cutShort.setSize (cutShort.getSize() / 2);

    for (const auto& content : { juce::MemoryBlock ("junk", 4), otherPlugin, cutShort })
    {
        file.getFile().replaceWithData (content.getData(), content.getSize());
        Zp44AudioProcessor processor;
        RenderSettings settings;
        settings.stateFile = file.getFile().getFullPathName();
        const auto result = ProcessorSetup::apply (settings, processor);
        EXPECT_TRUE (result.getErrorMessage().contains ("is not a ZP44 state block")) << result.getErrorMessage();
    }
}

// Every entry of the parameter table is an option of the renderer, listed in its help, setting
// that entry's parameter in real units across its whole range, and reported under its name.
TEST (ProcessorSetup, EveryTableEntryIsAnOptionInItsRealUnits)
{
    const auto help = ProcessorSetup::describeOptions();

    for (size_t index = 0; index < ParameterTable::entries.size(); ++index)
    {
        const auto& entry = ParameterTable::entries[index];
        EXPECT_TRUE (ProcessorSetup::isParameterOption (entry.renderOption)) << entry.stateId;
        EXPECT_TRUE (help.contains ("--" + juce::String (entry.renderOption) + " ")) << entry.stateId << "\n"
                                                                                     << help;

        for (const auto& [real, normalised] : { std::pair { entry.minimum, 0.0f }, std::pair { entry.maximum, 1.0f } })
        {
            Zp44AudioProcessor processor;
            RenderSettings settings;
            settings.parameterTexts = { { entry.renderOption, juce::String (real) } };
            ASSERT_TRUE (ProcessorSetup::apply (settings, processor).wasOk()) << entry.stateId << " " << real;
            EXPECT_NEAR (processor.getParameters()[(int) index]->getValue(), normalised, 1.0e-6f) << entry.stateId << " " << real;

            const auto values = ProcessorSetup::currentValues (processor);
            ASSERT_EQ (values.size(), ParameterTable::entries.size());
            EXPECT_EQ (values[index].first, juce::String (entry.renderOption));
            EXPECT_NEAR (values[index].second, real, std::abs (real) * 1.0e-6 + 1.0e-6) << entry.stateId;
        }
    }
}

// Every preset by its name in any case, as the command line reads it; a parameter option
// overrides the preset's value whether it comes before or after it.
TEST (ProcessorSetup, EveryPresetGivesTheBanksValuesAndOptionsOverrideThem)
{
    for (const auto& preset : FactoryBank::presets)
    {
        const juce::String name (preset.name);
        const std::vector<std::pair<juce::StringArray, std::optional<double>>> cases {
            { { "in.wav", "out.wav", "--preset", name }, std::nullopt },
            { { "in.wav", "out.wav", "--preset=" + name.toUpperCase() }, std::nullopt },
            { { "in.wav", "out.wav", "--mix", "0.25", "--preset", name.toLowerCase() }, 0.25 },
            { { "in.wav", "out.wav", "--preset", name, "--mix", "1.75" }, 1.75 },
        };

        for (const auto& [arguments, mix] : cases)
        {
            const auto parsed = CommandLine::parse (arguments);
            ASSERT_TRUE (parsed.result.wasOk()) << parsed.result.getErrorMessage();
            Zp44AudioProcessor processor;
            ASSERT_TRUE (ProcessorSetup::apply (parsed.settings, processor).wasOk());
            expectValues (processor, preset, mix, arguments.joinIntoString (" "));
        }
    }
}

TEST (ProcessorSetup, ListsEveryPresetWithItsValuesAndRefusesAnUnknownName)
{
    const auto lines = juce::StringArray::fromLines (ProcessorSetup::describePresets().trimEnd());
    ASSERT_EQ ((size_t) lines.size(), FactoryBank::presets.size());

    for (size_t i = 0; i < FactoryBank::presets.size(); ++i)
    {
        const auto& preset = FactoryBank::presets[i];
        EXPECT_TRUE (lines[(int) i].startsWith (preset.name)) << lines[(int) i];
        EXPECT_TRUE (lines[(int) i].endsWith (preset.description)) << lines[(int) i];
        EXPECT_TRUE (lines[(int) i].contains ("amount " + NumberText::format (preset.values[0]) + " dB, lowpass " + NumberText::format (preset.values[1])
                                              + " Hz, mix " + NumberText::format (preset.values[2])))
            << lines[(int) i];
    }

    const auto parsed = CommandLine::parse ({ "in.wav", "out.wav", "--preset", "Kick" });
    EXPECT_TRUE (parsed.result.failed());
    EXPECT_TRUE (parsed.result.getErrorMessage().contains ("'Wet Only', not 'Kick'")) << parsed.result.getErrorMessage();
}
