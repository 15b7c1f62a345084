// zp44-vstpreset: writes the factory bank as VST 3 preset files, one <Name>.vstpreset per preset,
// into the folder given. The build never runs it; scripts/generate-presets.sh does.
#include "FactoryBank.h"
#include "Vst3ComponentState.h"
#include "VstPresetFile.h"
#include "Zp44AudioProcessor.h"

#include <iostream>

namespace
{
void setValues (const FactoryBank::Preset& preset, juce::AudioProcessor& processor)
{
    const auto& parameters = processor.getParameters();

    for (size_t i = 0; i < preset.values.size(); ++i)
        parameters[(int) i]->setValueNotifyingHost (FactoryBank::normalisedValue (preset, i));
}

bool writePreset (const FactoryBank::Preset& preset, const juce::File& folder)
{
    Zp44AudioProcessor processor;
    setValues (preset, processor);
    const auto bytes = VstPresetFile::write (Vst3ComponentState::of (processor));
    const auto file = folder.getChildFile (juce::String (preset.name) + ".vstpreset");

    if (file.replaceWithData (bytes.getData(), bytes.getSize()))
        return true;

    std::cerr << "zp44-vstpreset: cannot write " << file.getFullPathName() << '\n';
    return false;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: zp44-vstpreset FOLDER\n";
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));

    if (! folder.createDirectory())
    {
        std::cerr << "zp44-vstpreset: cannot create " << folder.getFullPathName() << '\n';
        return 1;
    }

    for (const auto& preset : FactoryBank::presets)
        if (! writePreset (preset, folder))
            return 1;

    return 0;
}
