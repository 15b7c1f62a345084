#include "CommandLine.h"

#include "ImpulseResponseBank.h"
#include "NumberText.h"
#include "ProcessorSetup.h"

#include <sndfile.h>

namespace
{
juce::Result readNumber (const juce::String& name, const juce::String& value, double lowest, double highest, const juce::String& unit, double& target)
{
    const auto number = NumberText::parse (value);

    if (! number.has_value() || *number < lowest || *number > highest)
        return juce::Result::fail (name + " needs a number from " + NumberText::format (lowest) + " to " + NumberText::format (highest) + unit + ", not '" + value + "'");

    target = *number;
    return juce::Result::ok();
}

juce::Result readWholeNumber (const juce::String& name, const juce::String& value, int lowest, int highest, const juce::String& what, int& target)
{
    const auto number = NumberText::parse (value);

    if (! number.has_value() || *number != std::floor (*number) || *number < lowest || *number > highest)
        return juce::Result::fail (name + " needs a whole number of " + what + " from " + juce::String (lowest) + " to " + juce::String (highest) + ", not '" + value + "'");

    target = (int) *number;
    return juce::Result::ok();
}

juce::String listBits()
{
    juce::StringArray options;

    for (const auto& format : SampleFormat::all)
        options.add (format.option());

    return options.joinIntoString (", ");
}
} // namespace

CommandLine::Parsed CommandLine::parse (const juce::StringArray& arguments)
{
    Parsed parsed;
    juce::StringArray files;
    juce::StringArray renderOptions;
    auto optionsEnded = false;

    for (int i = 0; i < arguments.size() && parsed.result.wasOk(); ++i)
    {
        auto argument = arguments[i];

        // "-" is standard input or output; after "--" every argument is a file.
        if (optionsEnded || argument == "-" || ! argument.startsWith ("-"))
        {
            files.add (argument);
            continue;
        }

        if (argument == "--")
        {
            optionsEnded = true;
            continue;
        }

        if (! argument.startsWith ("--"))
        {
            const auto longName = longNameOf (argument.substring (0, 2));

            if (longName.isEmpty())
            {
                parsed.result = juce::Result::fail ("unknown option '" + argument.substring (0, 2) + "'; --help lists the options");
                break;
            }

            // "-j4" as "-j 4".
            argument = argument.length() > 2 ? longName + "=" + argument.substring (2) : longName;
        }

        // Both "--name value" and "--name=value".
        const auto name = argument.upToFirstOccurrenceOf ("=", false, false);
        auto hasValue = argument.containsChar ('=');
        auto value = argument.fromFirstOccurrenceOf ("=", false, false);

        if (! hasValue && takesValue (name) && i + 1 < arguments.size())
        {
            value = arguments[++i];
            hasValue = true;
        }
        else if (! hasValue && takesValue (name))
        {
            parsed.result = juce::Result::fail (name + " needs a value");
            break;
        }

        parsed.result = readOption (name, value, hasValue, parsed.settings);

        if (! juce::StringArray { "--demo", "--help", "--version", "--list-presets", "--quiet", "--json" }.contains (name))
            renderOptions.add (name);
    }

    auto& settings = parsed.settings;

    if (parsed.result.failed() || settings.showHelp || settings.showVersion || settings.listPresets)
        return parsed;

    if (settings.demoDirectory.isNotEmpty())
        parsed.result = checkDemo (files, renderOptions);
    else
        parsed.result = readFiles (files, settings);

    return parsed;
}

juce::Result CommandLine::checkDemo (const juce::StringArray& files, const juce::StringArray& renderOptions)
{
    if (! files.isEmpty())
        return juce::Result::fail ("--demo takes only its output folder, not '" + files[0] + "'");

    if (! renderOptions.isEmpty())
        return juce::Result::fail ("--demo renders at the plug-in's defaults and takes no " + renderOptions[0]);

    return juce::Result::ok();
}

juce::Result CommandLine::readFiles (const juce::StringArray& files, RenderSettings& settings)
{
    if (settings.outputFolder.isNotEmpty())
    {
        if (files.isEmpty())
            return juce::Result::fail ("give the files or folders to render into " + settings.outputFolder);

        if (files.contains ("-"))
            return juce::Result::fail ("-o renders files into a folder; standard input has no name to keep there, give it an OUTPUT instead");

        settings.inputs = files;
        return juce::Result::ok();
    }

    if (files.size() != 2)
        return juce::Result::fail ("give one INPUT and one OUTPUT file, or INPUT... -o FOLDER (" + juce::String (files.size()) + " given); --help shows the usage");

    settings.inputs.add (files[0]);
    settings.output = files[1];
    return juce::Result::ok();
}

juce::String CommandLine::usage (const juce::String& parameterOptions)
{
    juce::String text;
    text << "usage: zp44-render INPUT OUTPUT [options]\n"
         << "       zp44-render INPUT... -o FOLDER [options]\n"
         << "       zp44-render --demo OUTPUT_DIR\n\n"
         << "Runs WAV, RF64, AIFF or FLAC files (mono or stereo, any sample rate from " << NumberText::format (ImpulseResponseBank::lowestSampleRate)
         << " to " << NumberText::format (ImpulseResponseBank::highestSampleRate) << " Hz)\n"
         << "through the ZP44 processor, with the response's tail appended. OUTPUT's extension\n"
         << "chooses its format (.wav .bwf, .aif .aiff .aifc, .flac); its samples keep the input's\n"
         << "encoding where the format holds it. '-' reads or writes a WAV on a pipe:\n"
         << "  sox in.flac -t wav - | zp44-render - - | sox -t wav - out.flac\n\n"
         << "Parameters, in the plug-in's units or as the window shows them (1.2k, -9 dB, 50 %):\n"
         << parameterOptions
         << "  --preset NAME    start from a factory preset (any case; --list-presets names them);\n"
         << "                   the options above override its values, wherever they are given\n"
         << "  --state FILE     start from a state block saved by a host instead of the defaults,\n"
         << "                   and print its values; --preset, then the options above, override it\n"
         << "  --list-presets   the factory presets: name, values and what each is for\n"
         << "  --meter in|out   the level the meter follows (default in)\n"
         << "  --block N        samples per block, " << smallestBlock << " to " << largestBlock << " (default " << RenderSettings().blockSize << ")\n\n"
         << "Output:\n"
         << "  -o, --output-folder FOLDER\n"
         << "                   render every INPUT (files, or the audio files in folders) into FOLDER\n"
         << "                   under its own name\n"
         << "  -j, --jobs N     files rendered at once with -o (default: one per core)\n"
         << "  --bits B         sample format: " << listBits() << " (f: float; FLAC: 8, 16, 24;\n"
         << "                   default: the input's, or the nearest the format holds)\n"
         << "  --dither tpdf|none\n"
         << "                   dither when the output has fewer bits than the input (default tpdf)\n"
         << "  --gain DB        gain after the plug-in, " << NumberText::format (lowestLevelDb) << " to " << NumberText::format (highestGainDb) << " dB (default 0)\n"
         << "  --normalize[=DBFS]\n"
         << "                   set the output's peak, " << NumberText::format (lowestLevelDb) << " to 0 dBFS (default " << NumberText::format (defaultNormalizeDbfs) << ")\n"
         << "  --no-tail        keep the input's length (stems that must line up)\n"
         << "  --force          overwrite existing outputs\n\n"
         << "Messages:\n"
         << "  -q, --quiet      print errors and warnings only\n"
         << "  --json           print one JSON object per file instead of the summary lines\n"
         << "  --demo DIR       synthesise a short program, render it and plot both spectra into DIR\n"
         << "  --version        the program's and libsndfile's versions\n"
         << "  -h, --help       this text\n"
         << "  --               ends the options: later arguments are files, even when they start with -\n";
    return text;
}

juce::String CommandLine::version()
{
    return juce::String ("zp44-render ") + ZP44_RENDER_VERSION + " (" + sf_version_string() + ")";
}

juce::Result CommandLine::readOption (const juce::String& name, const juce::String& value, bool hasValue, RenderSettings& settings)
{
    const auto bare = name.substring (2);

    if (ProcessorSetup::isParameterOption (bare))
    {
        settings.parameterTexts.emplace_back (bare, value);
        return juce::Result::ok();
    }

    if (name == "--block")
        return readWholeNumber (name, value, smallestBlock, largestBlock, "samples", settings.blockSize);

    if (name == "--jobs")
        return readWholeNumber (name, value, 1, mostJobs, "files", settings.jobs);

    if (name == "--gain")
        return readNumber (name, value, lowestLevelDb, highestGainDb, " dB", settings.gainDb);

    if (name == "--normalize")
    {
        double target = defaultNormalizeDbfs;
        const auto read = hasValue ? readNumber (name, value, lowestLevelDb, 0.0, " dBFS", target) : juce::Result::ok();
        settings.normalizeDbfs = target;
        return read;
    }

    if (name == "--preset")
    {
        settings.presetName = value;
        return ProcessorSetup::findPreset (value) != nullptr ? juce::Result::ok()
                                                             : juce::Result::fail ("--preset takes " + ProcessorSetup::presetNames() + ", not '" + value + "'");
    }

    if (name == "--state" || name == "--demo" || name == "--output-folder")
    {
        if (value.isEmpty())
            return juce::Result::fail (name + " needs a file or folder name");

        (name == "--state" ? settings.stateFile : (name == "--demo" ? settings.demoDirectory : settings.outputFolder)) = value;
        return juce::Result::ok();
    }

    if (name == "--meter")
    {
        if (value != "in" && value != "out")
            return juce::Result::fail ("--meter takes 'in' or 'out', not '" + value + "'");

        settings.meterFollowsOutput = value == "out";
        return juce::Result::ok();
    }

    if (name == "--dither")
    {
        if (value != "tpdf" && value != "none")
            return juce::Result::fail ("--dither takes 'tpdf' or 'none', not '" + value + "'");

        settings.dither = value == "tpdf";
        return juce::Result::ok();
    }

    if (name == "--bits")
    {
        settings.bits = SampleFormat::parse (value);
        return settings.bits.has_value() ? juce::Result::ok() : juce::Result::fail ("--bits takes " + listBits() + ", not '" + value + "'");
    }

    return readFlag (name, hasValue, settings);
}

juce::Result CommandLine::readFlag (const juce::String& name, bool hasValue, RenderSettings& settings)
{
    const std::array<std::pair<const char*, bool RenderSettings::*>, 7> flags { { { "--force", &RenderSettings::force },
                                                                                  { "--help", &RenderSettings::showHelp },
                                                                                  { "--list-presets", &RenderSettings::listPresets },
                                                                                  { "--version", &RenderSettings::showVersion },
                                                                                  { "--quiet", &RenderSettings::quiet },
                                                                                  { "--json", &RenderSettings::json },
                                                                                  { "--no-tail", &RenderSettings::tail } } };

    for (const auto& [flag, member] : flags)
    {
        if (name != flag)
            continue;

        if (hasValue)
            return juce::Result::fail (name + " takes no value");

        // --no-tail clears what the others set.
        settings.*member = name != "--no-tail";
        return juce::Result::ok();
    }

    return juce::Result::fail ("unknown option '" + name + "'; --help lists the options");
}

bool CommandLine::takesValue (const juce::String& name)
{
    return ProcessorSetup::isParameterOption (name.substring (2))
           || juce::StringArray { "--state", "--preset", "--block", "--meter", "--bits", "--dither", "--gain", "--demo", "--output-folder", "--jobs" }.contains (name);
}

juce::String CommandLine::longNameOf (const juce::String& shortOption)
{
    if (shortOption == "-o")
        return "--output-folder";

    if (shortOption == "-j")
        return "--jobs";

    if (shortOption == "-q")
        return "--quiet";

    if (shortOption == "-h")
        return "--help";

    return {};
}
