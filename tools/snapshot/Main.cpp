// Renders the plug-in's window to a PNG without a host, for the README and for looking at changes:
//   xvfb-run -a zp44-snapshot OUT.png [--amount N] [--lp N] [--mix N] [--meter DB] [--out] [--about] [--scale S]
// Knob values are normalised (0...1), the meter reading in decibels, the window scale one of
// 1, 1.25, 1.5, 1.75 and 2 (--scale 2 writes 550 x 1200 pixels).

#include "EditorSnapshot.h"
#include "HeadlessDisplay.h"
#include "UserSettings.h"

#include <iostream>

namespace
{
bool parse (const juce::StringArray& args, SnapshotSettings& settings)
{
    for (int i = 1; i < args.size(); ++i)
    {
        const auto& option = args[i];
        const auto hasValue = i + 1 < args.size();

        if (option == "--out")
            settings.meterFollowsOutput = true;
        else if (option == "--about")
            settings.aboutOpen = true;
        else if (option == "--amount" && hasValue)
            settings.amount = args[++i].getFloatValue();
        else if (option == "--lp" && hasValue)
            settings.lowPass = args[++i].getFloatValue();
        else if (option == "--mix" && hasValue)
            settings.mix = args[++i].getFloatValue();
        else if (option == "--meter" && hasValue)
            settings.meterDb = args[++i].getFloatValue();
        else if (option == "--scale" && hasValue)
            settings.windowScale = juce::roundToInt (args[++i].getDoubleValue() * 100.0);
        else
            return false;
    }

    return UserSettings::isWindowScale (settings.windowScale);
}
} // namespace

int main (int argc, char* argv[])
{
    juce::StringArray args;

    for (int i = 1; i < argc; ++i)
        args.add (juce::String::fromUTF8 (argv[i]));

    SnapshotSettings settings;

    if (args.isEmpty() || args[0].startsWith ("-") || ! parse (args, settings))
    {
        std::cerr << "usage: zp44-snapshot OUT.png [--amount N] [--lp N] [--mix N] [--meter DB] [--out] [--about] [--scale 1|1.25|1.5|1.75|2]\n";
        return 2;
    }

    ignoreXErrorsOnBareDisplays();
    juce::ScopedJuceInitialiser_GUI gui;
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile (args[0]);
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;

    if (! stream.openedOk() || ! png.writeImageToStream (renderEditorSnapshot (settings), stream))
    {
        std::cerr << "cannot write " << file.getFullPathName() << "\n";
        return 1;
    }

    std::cout << "wrote " << file.getFullPathName() << "\n";
    return 0;
}
