// The CLAP module's entry point and its plug-in factory.

#include "ClapDescriptor.h"
#include "ClapPlugin.h"

#include <cstring>

#if JUCE_WINDOWS
    #define WIN32_LEAN_AND_MEAN
    #include <windows.h>
#endif

namespace
{
std::uint32_t getPluginCount (const clap::PluginFactory*)
{
    return 1;
}

const clap::PluginDescriptor* getPluginDescriptor (const clap::PluginFactory*, std::uint32_t index)
{
    return index == 0 ? &getClapDescriptor() : nullptr;
}

const clap::Plugin* createPlugin (const clap::PluginFactory*, const clap::Host* host, const char* pluginId)
{
    if (host == nullptr || pluginId == nullptr || host->version.major < 1 || std::strcmp (pluginId, getClapDescriptor().id) != 0)
        return nullptr;

    return ClapPlugin::create (*host);
}

const clap::PluginFactory factory { getPluginCount, getPluginDescriptor, createPlugin };

// A host scans by calling these two and reading the descriptor: nothing here starts JUCE.
bool init (const char*)
{
    return true;
}

void deinit()
{
}

const void* getFactory (const char* factoryId)
{
    return factoryId != nullptr && std::strcmp (factoryId, clap::pluginFactoryId) == 0 ? &factory : nullptr;
}
} // namespace

// The module's one exported symbol; the version script (ClapExports.map) or, on Windows, the module
// definition file (windows/ZP44Clap.def) hides everything else.
#if JUCE_WINDOWS
    #define ZP44_CLAP_EXPORT __declspec(dllexport)

// JUCE registers its window classes and finds its resources under this module's handle, which
// only the loader hands over; without it they would go under the host's.
extern "C" BOOL WINAPI DllMain (HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        juce::Process::setCurrentModuleInstanceHandle (instance);

    return TRUE;
}
#else
    #define ZP44_CLAP_EXPORT __attribute__ ((visibility ("default")))
#endif

extern "C" ZP44_CLAP_EXPORT const clap::PluginEntry clap_entry { clap::implementedVersion, init, deinit, getFactory };
