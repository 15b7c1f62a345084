#pragma once

#include <juce_events/juce_events.h>

#if JUCE_LINUX
    #include <juce_events/native/juce_linux_EventLoopInternal.h>
#endif

#include <set>

/** Runs JUCE's events inside a host's main loop while a window is open. On Linux JUCE waits on
    file descriptors (its message queue, the X11 connection): a host that watches descriptors is
    told of each one JUCE adds or drops, the way JUCE's VST3 client hands them to the host's run
    loop, and calls onFd when one is ready; a host that only calls back now and then has them
    polled. Elsewhere the system delivers the window's events itself and this does nothing.
    Main thread only. */
class JuceEventPump final
#if JUCE_LINUX
    : private juce::LinuxEventLoopInternal::Listener
#endif
{
public:
    /** The host's side of watching descriptors. */
    class Watcher
    {
    public:
        virtual ~Watcher() = default;
        /** False when the host will not watch this one. */
        virtual bool watch (int fd) = 0;
        virtual void unwatch (int fd) = 0;
    };

    /** Without a watcher the host is to call poll() instead. */
    explicit JuceEventPump (Watcher* watcher);
    ~JuceEventPump()
#if JUCE_LINUX
        override
#endif
        ;

    /** The host saw one of JUCE's descriptors ready. */
    void onFd (int fd);

    /** Runs the events of every descriptor that is ready, for a host that watches none. */
    void poll();

private:
#if JUCE_LINUX
    void fdCallbacksChanged() override;
#endif

    Watcher* const watcher;
    std::set<int> watchedFds;

    JUCE_DECLARE_NON_COPYABLE (JuceEventPump)
};
