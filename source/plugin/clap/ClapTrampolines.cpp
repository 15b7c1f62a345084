#include "ClapTrampolines.h"

#include "ClapDescriptor.h"
#include "ClapPlugin.h"
#include "ClapPortLayouts.h"

#include <cstring>
#include <utility>

namespace
{
ClapPlugin& from (const clap::Plugin* plugin)
{
    return *static_cast<ClapPlugin*> (plugin->pluginData);
}

const clap::PluginAudioPorts audioPortsExtension {
    [] (const clap::Plugin* p, bool)
    { return from (p).portCount(); },
    [] (const clap::Plugin* p, std::uint32_t index, bool isInput, clap::AudioPortInfo* info)
    { return info != nullptr && from (p).describePort (index, isInput, *info); }
};

const clap::PluginAudioPortsConfig audioPortsConfigExtension {
    [] (const clap::Plugin*)
    { return (std::uint32_t) ClapPortLayouts::layouts.size(); },
    [] (const clap::Plugin*, std::uint32_t index, clap::AudioPortsConfig* config)
    { return config != nullptr && ClapPortLayouts::describeLayout (index, *config); },
    [] (const clap::Plugin* p, clap::Id id)
    { return from (p).selectLayout (id); }
};

const clap::PluginParams paramsExtension {
    [] (const clap::Plugin* p)
    { return from (p).getParameters().count(); },
    [] (const clap::Plugin* p, std::uint32_t index, clap::ParamInfo* info)
    { return info != nullptr && from (p).getParameters().describe (index, *info); },
    [] (const clap::Plugin* p, clap::Id id, double* value)
    { return value != nullptr && from (p).getParameters().getValue (id, *value); },
    [] (const clap::Plugin* p, clap::Id id, double value, char* text, std::uint32_t capacity)
    { return from (p).getParameters().valueToText (id, value, text, capacity); },
    [] (const clap::Plugin* p, clap::Id id, const char* text, double* value)
    { return value != nullptr && from (p).getParameters().textToValue (id, text, *value); },
    [] (const clap::Plugin* p, const clap::InputEvents* in, const clap::OutputEvents* out)
    { from (p).flush (in, out); }
};

const clap::PluginState stateExtension {
    [] (const clap::Plugin* p, const clap::OutputStream* stream)
    { return stream != nullptr && from (p).saveState (*stream); },
    [] (const clap::Plugin* p, const clap::InputStream* stream)
    { return stream != nullptr && from (p).loadState (*stream); }
};

const clap::PluginLatency latencyExtension {
    [] (const clap::Plugin* p)
    { return from (p).latencyFrames(); }
};

const clap::PluginTail tailExtension {
    [] (const clap::Plugin* p)
    { return from (p).tailFrames(); }
};

const clap::PluginGui guiExtension {
    [] (const clap::Plugin*, const char* api, bool isFloating)
    { return ClapEditorHost::embedsIn (api, isFloating); },
    [] (const clap::Plugin*, const char** api, bool* isFloating)
    {
    if (api == nullptr || isFloating == nullptr)
        return false;

    *api = ClapEditorHost::windowApi();
    *isFloating = false;
    return true;
    },
    [] (const clap::Plugin* p, const char* api, bool isFloating)
    { return from (p).createWindow (api, isFloating); },
    [] (const clap::Plugin* p)
    { from (p).destroyWindow(); },
    [] (const clap::Plugin* p, double scale)
    { return from (p).withWindow ([scale] (ClapEditorHost& w)
                                  { return w.setScale (scale); }); },
    [] (const clap::Plugin* p, std::uint32_t* width, std::uint32_t* height)
    { return width != nullptr && height != nullptr && from (p).withWindow ([=] (ClapEditorHost& w)
                                                                           { return w.getSize (*width, *height); }); },
    // Only the scale menu changes the size, so the host's frame does not.
    [] (const clap::Plugin*)
    { return false; },
    [] (const clap::Plugin*, clap::GuiResizeHints*)
    { return false; },
    [] (const clap::Plugin*, std::uint32_t*, std::uint32_t*)
    { return false; },
    [] (const clap::Plugin* p, std::uint32_t width, std::uint32_t height)
    { return from (p).withWindow ([=] (ClapEditorHost& w)
                                  { return w.setSize (width, height); }); },
    [] (const clap::Plugin* p, const clap::Window* parent)
    { return parent != nullptr && from (p).withWindow ([parent] (ClapEditorHost& w)
                                                       { return w.setParent (*parent); }); },
    [] (const clap::Plugin*, const clap::Window*)
    { return false; },
    [] (const clap::Plugin*, const char*) {},
    [] (const clap::Plugin* p)
    { return from (p).withWindow ([] (ClapEditorHost& w)
                                  { return w.setVisible (true); }); },
    [] (const clap::Plugin* p)
    { return from (p).withWindow ([] (ClapEditorHost& w)
                                  { return w.setVisible (false); }); } };

const clap::PluginTimerSupport timerSupportExtension {
    [] (const clap::Plugin* p, clap::Id timerId)
    { from (p).withWindow ([timerId] (ClapEditorHost& w)
                           {
                               w.getEventLoop().onTimer (timerId);
                               return true; }); }
};

const clap::PluginPosixFdSupport posixFdSupportExtension {
    [] (const clap::Plugin* p, int fd, std::uint32_t)
    { from (p).withWindow ([fd] (ClapEditorHost& w)
                           {
                               w.getEventLoop().onFd (fd);
                               return true; }); }
};
} // namespace

clap::Plugin ClapTrampolines::pluginFor (ClapPlugin& instance)
{
    clap::Plugin plugin {};
    plugin.descriptor = &getClapDescriptor();
    plugin.pluginData = &instance;
    plugin.init = [] (const clap::Plugin* p)
    { return from (p).init(); };
    plugin.destroy = [] (const clap::Plugin* p)
    { delete &from (p); };
    plugin.activate = [] (const clap::Plugin* p, double sampleRate, std::uint32_t, std::uint32_t maxFrames)
    { return from (p).activate (sampleRate, maxFrames); };
    plugin.deactivate = [] (const clap::Plugin* p)
    { from (p).deactivate(); };
    plugin.startProcessing = [] (const clap::Plugin*)
    { return true; };
    plugin.stopProcessing = [] (const clap::Plugin*) {};
    // The chain's 107 ms tail is left to ring out by itself, as the other formats leave it: their
    // wrappers' resets reach none of the chain's state either, and every format must sound the same.
    plugin.reset = [] (const clap::Plugin*) {};
    plugin.process = [] (const clap::Plugin* p, const clap::Process* process)
    { return process != nullptr ? from (p).process (*process) : clap::processStatus::error; };
    plugin.getExtension = [] (const clap::Plugin*, const char* id)
    { return id != nullptr ? findExtension (id) : nullptr; };
    plugin.onMainThread = [] (const clap::Plugin*) {};
    return plugin;
}

const void* ClapTrampolines::findExtension (const char* id)
{
    const std::pair<const char*, const void*> extensions[] = { { clap::audioPortsExtension, &audioPortsExtension },
                                                               { clap::audioPortsConfigExtension, &audioPortsConfigExtension },
                                                               { clap::paramsExtension, &paramsExtension },
                                                               { clap::stateExtension, &stateExtension },
                                                               { clap::latencyExtension, &latencyExtension },
                                                               { clap::tailExtension, &tailExtension },
                                                               { clap::guiExtension, &guiExtension },
                                                               { clap::timerSupportExtension, &timerSupportExtension },
                                                               { clap::posixFdSupportExtension, &posixFdSupportExtension } };

    for (const auto& [name, extension] : extensions)
        if (std::strcmp (id, name) == 0)
            return extension;

    return nullptr;
}
