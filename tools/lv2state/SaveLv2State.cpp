// Saves an LV2 plug-in's state as a host keeps it in a session (lilv's Turtle form), after setting
// its parameters the way hosts of the plug-in's older builds did: patch:Set messages on its atom
// input, then one run. It made the fixtures of older builds' states the tests restore:
//   zp44-save-lv2-state BUNDLE_FOLDER PLUGIN_URI OUTPUT_FILE PROPERTY_URI=VALUE...

#include "Lv2Instance.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

int main (int argc, char** argv)
{
    if (argc < 4)
    {
        std::cerr << "usage: zp44-save-lv2-state BUNDLE_FOLDER PLUGIN_URI OUTPUT_FILE PROPERTY_URI=VALUE...\n";
        return 2;
    }

    const std::string pluginUri = argv[2];
    lv2host::World world (argv[1], pluginUri);

    if (world.plugin == nullptr)
    {
        std::cerr << pluginUri << " is not in " << argv[1] << "\n";
        return 1;
    }

    // Everything a host can offer, since older builds required it.
    constexpr int blockLength = 256;
    lv2host::UridTable urids;
    lv2host::Instance instance (world, 48000.0, { true, true, true, blockLength }, urids);

    if (! instance.isValid())
    {
        std::cerr << "the plug-in made no instance\n";
        return 1;
    }

    instance.connectAtomPorts();
    instance.activate();

    for (int index = 4; index < argc; ++index)
    {
        const std::string setting = argv[index];
        const auto equals = setting.rfind ('=');

        if (equals == std::string::npos)
        {
            std::cerr << "not PROPERTY_URI=VALUE: " << setting << "\n";
            return 2;
        }

        instance.sendPatchSet (0, setting.substr (0, equals), std::stof (setting.substr (equals + 1)));
    }

    std::vector<float> left (blockLength), right (blockLength), outLeft (blockLength), outRight (blockLength);
    instance.run ({ left.data(), right.data() }, { outLeft.data(), outRight.data() }, blockLength);
    instance.deactivate();

    std::ofstream (argv[3]) << instance.saveState (pluginUri + ":saved-state");
    return 0;
}
