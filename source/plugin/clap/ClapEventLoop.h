#pragma once

#include "ClapInterface.h"
#include "JuceEventPump.h"

/** Runs JUCE's events on a CLAP host's main thread while the window is open: JUCE's descriptors
    go to the host's posix-fd support; a host without it but with timer support gets them polled
    every 10 ms instead. Main thread only. */
class ClapEventLoop final : private JuceEventPump::Watcher
{
public:
    explicit ClapEventLoop (const clap::Host& host);
    ~ClapEventLoop() override;

    /** False when the host offers no way to run JUCE's events on its main thread. */
    bool isRunning() const;

    /** The host saw one of JUCE's descriptors ready. */
    void onFd (int fd);

    /** The host's timer fired. */
    void onTimer (clap::Id timerId);

private:
    bool watch (int fd) override;
    void unwatch (int fd) override;
    bool watchesFds() const;

    const clap::Host& host;
    const clap::HostPosixFdSupport* fdSupport = nullptr;
    const clap::HostTimerSupport* timerSupport = nullptr;
    clap::Id timerId = clap::invalidId;
    JuceEventPump pump;

    JUCE_DECLARE_NON_COPYABLE (ClapEventLoop)
};
