#include "ClapPortLayouts.h"

#include <juce_core/juce_core.h>

namespace
{
const char* portTypeFor (int numChannels)
{
    return numChannels == 1 ? clap::monoPortType : clap::stereoPortType;
}

template <size_t size>
void copyName (char (&destination)[size], const char* name)
{
    juce::String (name).copyToUTF8 (destination, size);
}
} // namespace

bool ClapPortLayouts::describeLayout (clap::Id id, clap::AudioPortsConfig& config)
{
    if (id >= layouts.size())
        return false;

    const auto& layout = layouts[id];
    config = {};
    config.id = id;
    copyName (config.name, layout.name);
    config.inputPortCount = 1;
    config.outputPortCount = 1;
    config.hasMainInput = true;
    config.mainInputChannelCount = (std::uint32_t) layout.inputs;
    config.mainInputPortType = portTypeFor (layout.inputs);
    config.hasMainOutput = true;
    config.mainOutputChannelCount = (std::uint32_t) layout.outputs;
    config.mainOutputPortType = portTypeFor (layout.outputs);
    return true;
}

void ClapPortLayouts::describePort (bool isInput, int numChannels, clap::AudioPortInfo& info)
{
    info = {};
    // The input and output share id 0 and name each other as in-place partners: the host may hand
    // the same buffers for both.
    info.id = 0;
    copyName (info.name, isInput ? "Input" : "Output");
    info.flags = clap::audioPortFlag::isMain;
    info.channelCount = (std::uint32_t) numChannels;
    info.portType = portTypeFor (numChannels);
    info.inPlacePair = 0;
}
