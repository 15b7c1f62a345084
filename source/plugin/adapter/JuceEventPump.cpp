#include "JuceEventPump.h"

#if JUCE_LINUX
    #include <poll.h>
#endif

JuceEventPump::JuceEventPump (Watcher* watcherToUse)
    : watcher (watcherToUse)
{
#if JUCE_LINUX
    if (watcher == nullptr)
        return;

    juce::LinuxEventLoopInternal::registerLinuxEventLoopListener (*this);
    fdCallbacksChanged();
#endif
}

JuceEventPump::~JuceEventPump()
{
#if JUCE_LINUX
    if (watcher == nullptr)
        return;

    juce::LinuxEventLoopInternal::deregisterLinuxEventLoopListener (*this);

    for (const auto fd : watchedFds)
        watcher->unwatch (fd);
#endif
}

void JuceEventPump::onFd ([[maybe_unused]] int fd)
{
#if JUCE_LINUX
    juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (fd);
#endif
}

void JuceEventPump::poll()
{
#if JUCE_LINUX
    for (const auto fd : juce::LinuxEventLoopInternal::getRegisteredFds())
    {
        pollfd ready { fd, POLLIN, 0 };

        if (::poll (&ready, 1, 0) > 0)
            juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (fd);
    }
#endif
}

#if JUCE_LINUX
void JuceEventPump::fdCallbacksChanged()
{
    const auto current = juce::LinuxEventLoopInternal::getRegisteredFds();
    const std::set<int> wanted (current.begin(), current.end());

    for (auto it = watchedFds.begin(); it != watchedFds.end();)
    {
        if (wanted.count (*it) == 0)
        {
            watcher->unwatch (*it);
            it = watchedFds.erase (it);
        }
        else
        {
            ++it;
        }
    }

    for (const auto fd : wanted)
        if (watchedFds.count (fd) == 0 && watcher->watch (fd))
            watchedFds.insert (fd);
}
#endif
