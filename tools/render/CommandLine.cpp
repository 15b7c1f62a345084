/*
 * Turns the argument list into RenderSettings in two stages: a loop sorts the arguments into file
 * names and options, then a chain of checks judges how they combine. Each option's text goes
 * through readOption, which converts it and stores it in the settings. The first failure ends the
 * loop, so the user gets one message. Settings may be partly filled after a failure, so the result
 * has to be checked before they are used.
 */
#include "CommandLine.h"

#include "ImpulseResponseBank.h"
#include "NumberText.h"

#include <cmath>

namespace
{
// A number the whole text of which is a finite decimal: juce::String::getDoubleValue would
// read "12abc" as 12 and "abc" as 0.
std::optional<double> parseNumber (const juce::String& text)
{
    const auto trimmed = text.trim();

    // The permitted characters keep out "nan", "inf" and hexadecimal, yet let exponents through:
    // "1e3" is 1000.
    if (trimmed.isEmpty() || ! trimmed.containsOnly ("0123456789+-.eE"))
        return std::nullopt;

    const auto value = trimmed.getDoubleValue();

    // Text such as "+-." passes the character test without holding a digit, and the finite test
    // turns away a value that overflowed to infinity.
    if (! std::isfinite (value) || ! trimmed.containsAnyOf ("0123456789"))
        return std::nullopt;

    return value;
}

std::optional<RenderSettings::Bits> parseBits (const juce::String& text)
{
    if (text == "16")
        return RenderSettings::Bits::int16;

    if (text == "24")
        return RenderSettings::Bits::int24;

    if (text == "32f")
        return RenderSettings::Bits::float32;

    return std::nullopt;
}

juce::Result readRealValue (const juce::String& name, const juce::String& value, std::optional<double>& target)
{
    // Assigned before the check, so a bad value also clears what an earlier use of the same option
    // stored.
    target = parseNumber (value);

    if (! target.has_value())
        return juce::Result::fail (name + " needs a number, not '" + value + "'");

    return juce::Result::ok();
}

juce::Result readBlockSize (const juce::String& value, int& blockSize)
{
    const auto number = parseNumber (value);

    // Checked as a double, so the cast below cannot overflow or drop a fraction: "5.12e2" passes
    // as 512, while 512.5, 0 and 65537 fail.
    if (! number.has_value() || *number != std::floor (*number) || *number < CommandLine::smallestBlock || *number > CommandLine::largestBlock)
        return juce::Result::fail ("--block needs a whole number of samples from " + juce::String (CommandLine::smallestBlock)
                                   + " to " + juce::String (CommandLine::largestBlock) + ", not '" + value + "'");

    blockSize = (int) *number;
    return juce::Result::ok();
}
} // namespace

CommandLine::Parsed CommandLine::parse (const juce::StringArray& arguments)
{
    Parsed parsed;
    juce::StringArray files;
    juce::StringArray renderOptions;

    for (int i = 0; i < arguments.size() && parsed.result.wasOk(); ++i)
    {
        const auto& argument = arguments[i];

        // Needs its own test, since with a single dash it would be taken for a file name below.
        if (argument == "-h")
        {
            parsed.settings.showHelp = true;
            continue;
        }

        // Only a double dash followed by more text marks an option, so "-take.wav" and a bare "--"
        // count as files.
        if (! argument.startsWith ("--") || argument == "--")
        {
            files.add (argument);
            continue;
        }

        // Both "--name value" and "--name=value".
        auto name = argument.upToFirstOccurrenceOf ("=", false, false);
        juce::String value;

        // Only the first "=" splits, so --state=a=b gives "a=b". A separate value is taken
        // whatever it looks like, which lets "--amount -6" work, and ++i keeps the loop from
        // reading it again. Unknown names get no value here and are refused by readOption.
        if (argument.containsChar ('='))
            value = argument.fromFirstOccurrenceOf ("=", false, false);
        else if (takesValue (name) && i + 1 < arguments.size())
            value = arguments[++i];
        else if (takesValue (name))
            parsed.result = juce::Result::fail (name + " needs a value");

        if (parsed.result.wasOk())
            parsed.result = readOption (name, value, parsed.settings);

        // Remembered only so that --demo can refuse them, wherever they stand on the line.
        if (name != "--demo" && name != "--help")
            renderOptions.add (name);
    }

    auto& settings = parsed.settings;

    // Help needs no files, so it leaves before they are counted. A bad option beside --help is
    // still reported, because the loop runs on after it.
    if (parsed.result.failed() || settings.showHelp)
        return parsed;

    // The demo cases come first because they need no files: a valid --demo has 0 of them, matches
    // no branch and leaves input and output unset.
    if (settings.demoDirectory.isNotEmpty() && ! files.isEmpty())
        parsed.result = juce::Result::fail ("--demo takes only its output folder, not '" + files[0] + "'");
    else if (settings.demoDirectory.isNotEmpty() && ! renderOptions.isEmpty())
        parsed.result = juce::Result::fail ("--demo renders at the plug-in's defaults and takes no " + renderOptions[0]);
    else if (settings.demoDirectory.isEmpty() && files.size() != 2)
        parsed.result = juce::Result::fail ("give one INPUT and one OUTPUT file (" + juce::String (files.size()) + " given); --help shows the usage");
    else if (files.size() == 2)
    {
        settings.input = files[0];
        settings.output = files[1];
    }

    return parsed;
}

juce::String CommandLine::usage (const juce::String& parameterOptions)
{
    juce::String text;
    // Limits and defaults are taken from the constants and a fresh RenderSettings, so the text
    // follows when they change.
    text << "usage: zp44-render INPUT OUTPUT [options]\n"
         << "       zp44-render --demo OUTPUT_DIR\n\n"
         << "Runs a WAV, AIFF or FLAC file (mono or stereo, any sample rate from " << NumberText::format (ImpulseResponseBank::lowestSampleRate)
         << " to " << NumberText::format (ImpulseResponseBank::highestSampleRate) << " Hz)\n"
         << "through the ZP44 processor and writes OUTPUT in the input's format, with the response's\n"
         << "tail appended.\n\n"
         << parameterOptions
         << "  --state FILE     start from a state block saved by a host instead of the defaults;\n"
         << "                   --amount, --lowpass and --mix still override it\n"
         << "  --block N        samples per block, " << smallestBlock << " to " << largestBlock << " (default " << RenderSettings().blockSize << ")\n"
         << "  --meter in|out   the level the meter follows (default in)\n"
         << "  --bits 16|24|32f output sample format (default: the input's; 32f is WAV only)\n"
         << "  --force          overwrite an existing OUTPUT\n"
         << "  --demo DIR       synthesise a short program, render it and plot both spectra into DIR\n"
         << "  --help           this text\n";
    return text;
}

juce::Result CommandLine::readOption (const juce::String& name, const juce::String& value, RenderSettings& settings)
{
    if (name == "--amount")
        return readRealValue (name, value, settings.amountDb);

    if (name == "--lowpass")
        return readRealValue (name, value, settings.lowPassHz);

    if (name == "--mix")
        return readRealValue (name, value, settings.mix);

    if (name == "--block")
        return readBlockSize (value, settings.blockSize);

    if (name == "--state" || name == "--demo")
    {
        // Catches "--state=" and "--demo=", which parse lets through. An empty demoDirectory means
        // no demo to parse, so storing one would silently turn the request into a normal render.
        if (value.isEmpty())
            return juce::Result::fail (name + " needs a file or folder name");

        (name == "--state" ? settings.stateFile : settings.demoDirectory) = value;
        return juce::Result::ok();
    }

    if (name == "--meter")
    {
        if (value != "in" && value != "out")
            return juce::Result::fail ("--meter takes 'in' or 'out', not '" + value + "'");

        settings.meterFollowsOutput = value == "out";
        return juce::Result::ok();
    }

    if (name == "--bits")
    {
        settings.bits = parseBits (value);
        return settings.bits.has_value() ? juce::Result::ok() : juce::Result::fail ("--bits takes 16, 24 or 32f, not '" + value + "'");
    }

    // "--force=" has an empty value and counts as "--force"; "--force=no" goes on to the refusal
    // below.
    if ((name == "--force" || name == "--help") && value.isEmpty())
    {
        (name == "--force" ? settings.force : settings.showHelp) = true;
        return juce::Result::ok();
    }

    if (name == "--force" || name == "--help")
        return juce::Result::fail (name + " takes no value");

    return juce::Result::fail ("unknown option '" + name + "'; --help lists the options");
}

bool CommandLine::takesValue (const juce::String& name)
{
    // Must list every option for which readOption needs a value; one left out would work only in
    // its "=" form.
    return juce::StringArray { "--amount", "--lowpass", "--mix", "--state", "--block", "--meter", "--bits", "--demo" }.contains (name);
}
