#include "ClapOutgoingEvents.h"

namespace
{
template <typename Event>
clap::EventHeader makeHeader (std::uint16_t type)
{
    return { (std::uint32_t) sizeof (Event), 0, clap::coreEventSpace, type, 0 };
}

bool send (const GestureQueue::Entry& entry, const clap::OutputEvents& out)
{
    if (entry.kind == GestureQueue::Kind::value)
    {
        const clap::ParamValueEvent event { makeHeader<clap::ParamValueEvent> (clap::eventType::paramValue), entry.paramId, nullptr, -1, -1, -1, -1, entry.value };
        return out.tryPush (&out, &event.header);
    }

    const auto type = entry.kind == GestureQueue::Kind::gestureBegin ? clap::eventType::paramGestureBegin : clap::eventType::paramGestureEnd;
    const clap::ParamGestureEvent event { makeHeader<clap::ParamGestureEvent> (type), entry.paramId };
    return out.tryPush (&out, &event.header);
}
} // namespace

bool ClapOutgoingEvents::push (const GestureQueue::Entry& entry) noexcept
{
    return queue.push (entry);
}

void ClapOutgoingEvents::sendTo (const clap::OutputEvents& out) noexcept
{
    queue.drain ([&out] (const GestureQueue::Entry& entry)
                 { return send (entry, out); });
}
