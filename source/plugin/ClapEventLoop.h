#pragma once

#include "ClapInterface.h"

#include <juce_events/juce_events.h>

#if JUCE_LINUX
    #include <juce_events/native/juce_linux_EventLoopInternal.h>
#endif

#include <set>

/** Runs JUCE's events on a CLAP host's main thread while the window is open. On Linux JUCE waits
    on file descriptors (its message queue, the X11 connection); they go to the host's posix-fd
    support, the way JUCE's VST3 client hands them to the host's run loop. A host without it but
    with timer support gets them polled every 10 ms instead. Elsewhere the system delivers the
    window's events itself and this does nothing. Main thread only. */
class ClapEventLoop final
#if JUCE_LINUX
    : private juce::LinuxEventLoopInternal::Listener
#endif
{
public:
    explicit ClapEventLoop (const clap::Host& host);
    ~ClapEventLoop()
#if JUCE_LINUX
        override
#endif
        ;

    /** False when the host offers no way to run JUCE's events on its main thread. */
    bool isRunning() const;

    /** The host saw one of JUCE's descriptors ready. */
    void onFd (int fd);

    /** The host's timer fired: polls the descriptors when the host does not watch them. */
    void onTimer (clap::Id timerId);

private:
#if JUCE_LINUX
    void fdCallbacksChanged() override;
    void unregisterAll();
#endif

    const clap::Host& host;
    const clap::HostPosixFdSupport* fdSupport = nullptr;
    const clap::HostTimerSupport* timerSupport = nullptr;
    clap::Id timerId = clap::invalidId;
    std::set<int> watchedFds;

    JUCE_DECLARE_NON_COPYABLE (ClapEventLoop)
};
