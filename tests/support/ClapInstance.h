#pragma once

#include "ClapHostInterface.h"
#include "PluginLibrary.h"

#include <set>
#include <string>
#include <thread>
#include <vector>

namespace claphost
{
/** What the plug-in sent the host: a parameter value or a gesture's begin or end. */
struct SentEvent
{
    uint16_t type;
    uint32_t paramId;
    double value;
};

/** Which of the optional host extensions for running a window's events the test host offers. */
struct EventSupport
{
    bool fds = true;
    bool timers = true;
};

/** One plug-in instance created through a module's entry, with the host structure and the host
    extensions a test host offers, recording what the plug-in asks of it. The thread that creates
    it is the host's main thread. */
class ClapInstance final
{
public:
    explicit ClapInstance (const entry_t& entry, EventSupport support = {});
    ~ClapInstance();

    ClapInstance (const ClapInstance&) = delete;
    ClapInstance& operator= (const ClapInstance&) = delete;

    template <typename Extension>
    const Extension* extension (const char* id) const
    {
        return static_cast<const Extension*> (plugin->get_extension (plugin, id));
    }

    bool activate (double sampleRate, uint32_t maxFrames);
    void deactivate();

    /** One process call over the given channels, the events sorted by frame. */
    int32_t process (float* const* inputs, uint32_t numInputs, float* const* outputs, uint32_t numOutputs, uint32_t numFrames, const std::vector<event_param_value_t>& events = {});

    /** The host's flush while not processing. */
    void flush (const std::vector<event_param_value_t>& events = {});

    std::vector<char> saveState() const;
    bool loadState (const std::vector<char>& bytes) const;

    double value (uint32_t paramId) const;

    static event_param_value_t valueEvent (uint32_t frame, uint32_t paramId, double value);

    /** Runs the host's main loop for a while: the window system's events (on Linux the descriptors
        the plug-in registered that are ready, on Windows the thread's messages), and its timers. */
    void runMainLoop (int milliseconds);

    const plugin_t* plugin = nullptr;

    // What the plug-in asked of the host.
    int flushRequests = 0;
    int valueRescans = 0;
    std::vector<SentEvent> sent;
    std::vector<std::pair<uint32_t, uint32_t>> resizeRequests;
    std::set<int> registeredFds;
    std::set<uint32_t> registeredTimers;
    const std::thread::id mainThread = std::this_thread::get_id();

private:
    /** Waits a few milliseconds at most for the window system's events and hands over those there are. */
    void dispatchWaitingEvents();

    static const void* getExtension (const host_t* host, const char* id);
    static ClapInstance& from (const host_t* host);

    const EventSupport support;
    host_t host {};
    bool active = false;
};

/** A module's entry: the built module opened as a host opens it (init with its path, deinit on
    destruction). */
class ClapModule final
{
public:
    explicit ClapModule (const std::string& path);
    ~ClapModule();

    ClapModule (const ClapModule&) = delete;
    ClapModule& operator= (const ClapModule&) = delete;

private:
    PluginLibrary library;

public:
    const entry_t& entry;
};
} // namespace claphost
