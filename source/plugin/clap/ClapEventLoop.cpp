#include "ClapEventLoop.h"

namespace
{
template <typename Extension>
const Extension* hostExtension (const clap::Host& host, const char* id)
{
    return host.getExtension != nullptr ? static_cast<const Extension*> (host.getExtension (&host, id)) : nullptr;
}

#if JUCE_LINUX
constexpr bool runsJuceEvents = true;
#else
constexpr bool runsJuceEvents = false;
#endif

constexpr std::uint32_t pollPeriodMs = 10;
} // namespace

ClapEventLoop::ClapEventLoop (const clap::Host& hostToUse)
    : host (hostToUse), fdSupport (runsJuceEvents ? hostExtension<clap::HostPosixFdSupport> (host, clap::posixFdSupportExtension) : nullptr), timerSupport (runsJuceEvents ? hostExtension<clap::HostTimerSupport> (host, clap::timerSupportExtension) : nullptr), pump (watchesFds() ? this : nullptr)
{
    if (! watchesFds() && timerSupport != nullptr && ! timerSupport->registerTimer (&host, pollPeriodMs, &timerId))
        timerId = clap::invalidId;
}

ClapEventLoop::~ClapEventLoop()
{
    if (timerId != clap::invalidId)
        timerSupport->unregisterTimer (&host, timerId);
}

bool ClapEventLoop::isRunning() const
{
    return ! runsJuceEvents || watchesFds() || timerId != clap::invalidId;
}

void ClapEventLoop::onFd (int fd)
{
    pump.onFd (fd);
}

void ClapEventLoop::onTimer (clap::Id id)
{
    if (id == timerId && id != clap::invalidId)
        pump.poll();
}

bool ClapEventLoop::watch (int fd)
{
    return fdSupport->registerFd (&host, fd, clap::fdFlag::read | clap::fdFlag::error);
}

void ClapEventLoop::unwatch (int fd)
{
    fdSupport->unregisterFd (&host, fd);
}

bool ClapEventLoop::watchesFds() const
{
    return fdSupport != nullptr && fdSupport->registerFd != nullptr;
}
