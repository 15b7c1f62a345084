#include "ClapDescriptor.h"

const clap::PluginDescriptor& getClapDescriptor()
{
    static const char* const features[] = { "audio-effect", "stereo", "mono", nullptr };
    static const clap::PluginDescriptor descriptor { clap::implementedVersion,
                                                     ZP44_CLAP_ID,
                                                     JucePlugin_Name,
                                                     JucePlugin_Manufacturer,
                                                     JucePlugin_ManufacturerWebsite,
                                                     "",
                                                     "",
                                                     JucePlugin_VersionString,
                                                     JucePlugin_Desc,
                                                     features };
    return descriptor;
}
