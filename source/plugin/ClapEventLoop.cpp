/*
 * Links JUCE's Linux descriptors to one host service picked at construction: descriptor watching
 * if offered, else a timer. JUCE's list changes arrive in fdCallbacksChanged, readiness comes back
 * through onFd or onTimer, and the destructor undoes whichever registration was made.
 */
#include "ClapEventLoop.h"

#if JUCE_LINUX
    #include <poll.h>
#endif

namespace
{
template <typename Extension>
const Extension* hostExtension (const clap::Host& host, const char* id)
{
    return host.getExtension != nullptr ? static_cast<const Extension*> (host.getExtension (&host, id)) : nullptr;
}

#if JUCE_LINUX
constexpr std::uint32_t pollPeriodMs = 10;
#endif
} // namespace

ClapEventLoop::ClapEventLoop (const clap::Host& hostToUse)
    : host (hostToUse)
{
#if JUCE_LINUX
    fdSupport = hostExtension<clap::HostPosixFdSupport> (host, clap::posixFdSupportExtension);
    timerSupport = hostExtension<clap::HostTimerSupport> (host, clap::timerSupportExtension);

    if (fdSupport != nullptr && fdSupport->registerFd != nullptr)
    {
        juce::LinuxEventLoopInternal::registerLinuxEventLoopListener (*this);
        // Hands over the descriptors JUCE already had before this object began listening.
        fdCallbacksChanged();
    }
    else if (timerSupport != nullptr && ! timerSupport->registerTimer (&host, pollPeriodMs, &timerId))
    {
        // Discards whatever a refusing host wrote there, so isRunning reports false and the
        // destructor unregisters nothing.
        timerId = clap::invalidId;
    }
#endif
}

ClapEventLoop::~ClapEventLoop()
{
#if JUCE_LINUX
    if (fdSupport != nullptr && fdSupport->registerFd != nullptr)
    {
        // Listening ends first, so no list change can register descriptors again during the
        // cleanup.
        juce::LinuxEventLoopInternal::deregisterLinuxEventLoopListener (*this);
        unregisterAll();
    }

    if (timerId != clap::invalidId)
        timerSupport->unregisterTimer (&host, timerId);
#endif
}

bool ClapEventLoop::isRunning() const
{
#if JUCE_LINUX
    return (fdSupport != nullptr && fdSupport->registerFd != nullptr) || timerId != clap::invalidId;
#else
    return true;
#endif
}

void ClapEventLoop::onFd ([[maybe_unused]] int fd)
{
#if JUCE_LINUX
    juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (fd);
#endif
}

void ClapEventLoop::onTimer ([[maybe_unused]] clap::Id id)
{
#if JUCE_LINUX
    if (id != timerId)
        return;

    for (const auto fd : juce::LinuxEventLoopInternal::getRegisteredFds())
    {
        pollfd ready { fd, POLLIN, 0 };

        // The zero timeout keeps an idle descriptor from blocking the host's main thread.
        if (poll (&ready, 1, 0) > 0)
            juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (fd);
    }
#endif
}

#if JUCE_LINUX
void ClapEventLoop::fdCallbacksChanged()
{
    const auto current = juce::LinuxEventLoopInternal::getRegisteredFds();
    const std::set<int> wanted (current.begin(), current.end());

    // With 3 and 5 watched and 5 and 7 wanted, 3 is dropped here, 5 stays and 7 is added below.
    for (auto it = watchedFds.begin(); it != watchedFds.end();)
    {
        if (wanted.count (*it) == 0)
        {
            fdSupport->unregisterFd (&host, *it);
            it = watchedFds.erase (it);
        }
        else
        {
            ++it;
        }
    }

    // A descriptor the host refuses stays out of watchedFds, so the next change tries it again.
    for (const auto fd : wanted)
        if (watchedFds.count (fd) == 0 && fdSupport->registerFd (&host, fd, clap::fdFlag::read | clap::fdFlag::error))
            watchedFds.insert (fd);
}

void ClapEventLoop::unregisterAll()
{
    for (const auto fd : watchedFds)
        fdSupport->unregisterFd (&host, fd);

    watchedFds.clear();
}
#endif
