#include "ClapInputEvents.h"

#include "ClapParameters.h"

ClapInputEvents::ClapInputEvents (const clap::InputEvents* eventsToRead, ClapParameters& parametersToSet) noexcept
    : events (eventsToRead), parameters (parametersToSet), count (events != nullptr ? events->size (events) : 0)
{
}

std::uint32_t ClapInputEvents::size() const noexcept
{
    return count;
}

std::uint32_t ClapInputEvents::frameOf (std::uint32_t index) const noexcept
{
    const auto* event = events->get (events, index);
    return event != nullptr ? event->time : 0;
}

void ClapInputEvents::apply (std::uint32_t index) noexcept
{
    if (const auto* event = events->get (events, index))
        parameters.apply (*event);
}
