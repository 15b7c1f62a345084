#include "ClapInstance.h"

#if defined(_WIN32)
    #define WIN32_LEAN_AND_MEAN
    #include <windows.h>
#else
    #include <poll.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace claphost
{
namespace
{
    const plugin_t* createFirstPlugin (const entry_t& entry, const host_t& host)
    {
        const auto* factory = static_cast<const factory_t*> (entry.get_factory ("clap.plugin-factory"));
        const auto* descriptor = factory->get_plugin_descriptor (factory, 0);
        return factory->create_plugin (factory, &host, descriptor->id);
    }

    struct EventList
    {
        const std::vector<event_param_value_t>& events;
        input_events_t list { this, [] (const input_events_t* l)
                              { return (uint32_t) static_cast<const EventList*> (l->ctx)->events.size(); },
                              [] (const input_events_t* l, uint32_t index)
                              { return &static_cast<const EventList*> (l->ctx)->events[index].header; } };
    };

    struct Recorder
    {
        std::vector<SentEvent>& sent;
        output_events_t list { this, [] (const output_events_t* l, const event_header_t* event)
                               {
            double value = 0.0;
            if (event->type == event_param_value)
                value = reinterpret_cast<const event_param_value_t*> (event)->value;
            const auto paramId = reinterpret_cast<const event_param_gesture_t*> (event)->param_id;
            static_cast<Recorder*> (l->ctx)->sent.push_back ({ event->type, paramId, value });
            return true;
                              } };
    };

    struct ByteSink
    {
        std::vector<char> bytes;
        ostream_t stream { this, [] (const ostream_t* s, const void* data, uint64_t size)
                           {
            auto& sink = static_cast<ByteSink*> (s->ctx)->bytes;
            // A few bytes at a time, as a host writing to a pipe may take them.
            const auto taken = std::min<uint64_t> (size, 7);
            sink.insert (sink.end(), (const char*) data, (const char*) data + taken);
            return (int64_t) taken;
                          } };
    };

    struct ByteSource
    {
        const std::vector<char>& bytes;
        size_t position = 0;
        istream_t stream { this, [] (const istream_t* s, void* data, uint64_t size)
                           {
            auto& source = *static_cast<ByteSource*> (s->ctx);
            const auto given = std::min<uint64_t> ({ size, uint64_t { 5 }, (uint64_t) (source.bytes.size() - source.position) });
            std::memcpy (data, source.bytes.data() + source.position, given);
            source.position += given;
            return (int64_t) given;
                          } };
    };

    const host_params_t hostParams { [] (const host_t* h, uint32_t flags)
                                     {
        if ((flags & 1u) != 0)
            ++static_cast<ClapInstance*> (h->host_data)->valueRescans;
                                    },
                                     [] (const host_t*, uint32_t, uint32_t) {},
                                     [] (const host_t* h)
                                     { ++static_cast<ClapInstance*> (h->host_data)->flushRequests; } };

    const host_gui_t hostGui { [] (const host_t*) {},
                               [] (const host_t* h, uint32_t width, uint32_t height)
                               {
        static_cast<ClapInstance*> (h->host_data)->resizeRequests.emplace_back (width, height);
        return true;
                              },
                               [] (const host_t*)
                               { return false; },
                               [] (const host_t*)
                               { return false; },
                               [] (const host_t*, bool) {} };
    const host_posix_fd_support_t hostFds { [] (const host_t* h, int fd, uint32_t)
                                            { return static_cast<ClapInstance*> (h->host_data)->registeredFds.insert (fd).second; },
                                            [] (const host_t* h, int fd, uint32_t)
                                            { return static_cast<ClapInstance*> (h->host_data)->registeredFds.count (fd) == 1; },
                                            [] (const host_t* h, int fd)
                                            { return static_cast<ClapInstance*> (h->host_data)->registeredFds.erase (fd) == 1; } };

    const host_timer_support_t hostTimers { [] (const host_t* h, uint32_t, uint32_t* id)
                                            {
        static uint32_t nextId = 1;
        *id = nextId++;
        return static_cast<ClapInstance*> (h->host_data)->registeredTimers.insert (*id).second;
                                           },
                                            [] (const host_t* h, uint32_t id)
                                            { return static_cast<ClapInstance*> (h->host_data)->registeredTimers.erase (id) == 1; } };

    const host_thread_check_t hostThreads { [] (const host_t* h)
                                            { return std::this_thread::get_id() == static_cast<ClapInstance*> (h->host_data)->mainThread; },
                                            [] (const host_t* h)
                                            { return std::this_thread::get_id() != static_cast<ClapInstance*> (h->host_data)->mainThread; } };
} // namespace

ClapInstance::ClapInstance (const entry_t& entry, EventSupport supportToOffer)
    : support (supportToOffer)
{
    host.clap_version = { 1, 2, 0 };
    host.host_data = this;
    host.name = "ZP44 test host";
    host.vendor = "Belmaris";
    host.url = "";
    host.version = "1.0";
    host.get_extension = getExtension;
    host.request_restart = [] (const host_t*) {};
    host.request_process = [] (const host_t*) {};
    host.request_callback = [] (const host_t*) {};

    plugin = createFirstPlugin (entry, host);

    if (plugin == nullptr || ! plugin->init (plugin))
        throw std::runtime_error ("the plug-in did not start");
}

ClapInstance::~ClapInstance()
{
    deactivate();
    plugin->destroy (plugin);
}

const void* ClapInstance::getExtension (const host_t* h, const char* id)
{
    const auto& instance = *static_cast<ClapInstance*> (h->host_data);

    if (std::strcmp (id, "clap.posix-fd-support") == 0 && instance.support.fds)
        return &hostFds;

    if (std::strcmp (id, "clap.timer-support") == 0 && instance.support.timers)
        return &hostTimers;

    if (std::strcmp (id, "clap.thread-check") == 0)
        return &hostThreads;

    if (std::strcmp (id, "clap.params") == 0)
        return &hostParams;

    if (std::strcmp (id, "clap.gui") == 0)
        return &hostGui;

    return nullptr;
}

bool ClapInstance::activate (double sampleRate, uint32_t maxFrames)
{
    deactivate();
    active = plugin->activate (plugin, sampleRate, 1, maxFrames) && plugin->start_processing (plugin);
    return active;
}

void ClapInstance::deactivate()
{
    if (! active)
        return;

    plugin->stop_processing (plugin);
    plugin->deactivate (plugin);
    active = false;
}

int32_t ClapInstance::process (float* const* inputs, uint32_t numInputs, float* const* outputs, uint32_t numOutputs, uint32_t numFrames, const std::vector<event_param_value_t>& events)
{
    audio_buffer_t in { const_cast<float**> (inputs), nullptr, numInputs, 0, 0 };
    audio_buffer_t out { const_cast<float**> (outputs), nullptr, numOutputs, 0, 0 };
    EventList eventList { events };
    Recorder recorder { sent };
    const process_t call { -1, numFrames, nullptr, &in, &out, 1, 1, &eventList.list, &recorder.list };
    return plugin->process (plugin, &call);
}

void ClapInstance::flush (const std::vector<event_param_value_t>& events)
{
    const auto* params = extension<plugin_params_t> ("clap.params");
    EventList eventList { events };
    Recorder recorder { sent };
    params->flush (plugin, &eventList.list, &recorder.list);
}

std::vector<char> ClapInstance::saveState() const
{
    ByteSink sink;
    const auto* state = extension<plugin_state_t> ("clap.state");
    return state->save (plugin, &sink.stream) ? sink.bytes : std::vector<char>();
}

bool ClapInstance::loadState (const std::vector<char>& bytes) const
{
    ByteSource source { bytes };
    return extension<plugin_state_t> ("clap.state")->load (plugin, &source.stream);
}

double ClapInstance::value (uint32_t paramId) const
{
    double result = -1.0;
    extension<plugin_params_t> ("clap.params")->get_value (plugin, paramId, &result);
    return result;
}

event_param_value_t ClapInstance::valueEvent (uint32_t frame, uint32_t paramId, double value)
{
    return { { (uint32_t) sizeof (event_param_value_t), frame, 0, event_param_value, 0 }, paramId, nullptr, -1, -1, -1, -1, value };
}

void ClapInstance::runMainLoop (int milliseconds)
{
    const auto* timers = extension<plugin_timer_support_t> ("clap.timer-support");
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (milliseconds);

    while (std::chrono::steady_clock::now() < end)
    {
        dispatchWaitingEvents();

        for (const auto timer : std::set<uint32_t> (registeredTimers))
            timers->on_timer (plugin, timer);
    }
}

#if defined(_WIN32)
// Windows queues the plug-in's window and timer messages for the thread that made its windows.
void ClapInstance::dispatchWaitingEvents()
{
    MsgWaitForMultipleObjects (0, nullptr, FALSE, 5, QS_ALLINPUT);
    MSG message;

    while (PeekMessageW (&message, nullptr, 0, 0, PM_REMOVE))
    {
        TranslateMessage (&message);
        DispatchMessageW (&message);
    }
}
#else
void ClapInstance::dispatchWaitingEvents()
{
    const auto* fds = extension<plugin_posix_fd_support_t> ("clap.posix-fd-support");
    std::vector<pollfd> watched;

    for (const auto fd : registeredFds)
        watched.push_back ({ fd, POLLIN, 0 });

    poll (watched.data(), watched.size(), 5);

    for (const auto& w : watched)
        if (w.revents != 0 && registeredFds.count (w.fd) == 1)
            fds->on_fd (plugin, w.fd, 1);
}
#endif

namespace
{
    const entry_t& openEntry (const PluginLibrary& library, const std::string& path)
    {
        const auto* entry = static_cast<const entry_t*> (library.find ("clap_entry"));

        if (entry == nullptr || ! entry->init (path.c_str()))
            throw std::runtime_error ("no CLAP entry in " + path);

        return *entry;
    }
} // namespace

ClapModule::ClapModule (const std::string& path)
    : library (path), entry (openEntry (library, path))
{
}

ClapModule::~ClapModule()
{
    entry.deinit();
}
} // namespace claphost
