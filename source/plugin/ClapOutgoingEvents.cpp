/*
 * Holds parameter gestures and values as small entries and builds the CLAP event for each one only
 * at the moment it is offered to the host, so the pushing and the sending side meet only in the
 * fifo and its entry array.
 */
#include "ClapOutgoingEvents.h"

namespace
{
template <typename Event>
clap::EventHeader makeHeader (std::uint16_t type)
{
    return { (std::uint32_t) sizeof (Event), 0, clap::coreEventSpace, type, 0 };
}

bool send (const ClapOutgoingEvents::Entry& entry, const clap::OutputEvents& out)
{
    if (entry.kind == ClapOutgoingEvents::Kind::value)
    {
        const clap::ParamValueEvent event { makeHeader<clap::ParamValueEvent> (clap::eventType::paramValue), entry.paramId, nullptr, -1, -1, -1, -1, entry.value };
        return out.tryPush (&out, &event.header);
    }

    const auto type = entry.kind == ClapOutgoingEvents::Kind::gestureBegin ? clap::eventType::paramGestureBegin : clap::eventType::paramGestureEnd;
    const clap::ParamGestureEvent event { makeHeader<clap::ParamGestureEvent> (type), entry.paramId };
    return out.tryPush (&out, &event.header);
}
} // namespace

bool ClapOutgoingEvents::push (const Entry& entry) noexcept
{
    // AbstractFifo keeps one slot free, so at most 511 of the 512 entries wait at once. The scope
    // publishes the slot when it is destroyed, which is after the entry has been written.
    const auto scope = fifo.write (1);

    // A single item never wraps, so it always lands in the first block.
    if (scope.blockSize1 == 0)
        return false;

    entries[(size_t) scope.startIndex1] = entry;
    return true;
}

void ClapOutgoingEvents::sendTo (const clap::OutputEvents& out) noexcept
{
    while (fifo.getNumReady() > 0)
    {
        int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
        fifo.prepareToRead (1, start1, size1, start2, size2);

        // Leaving before finishedRead keeps the refused entry at the head, so order is preserved.
        if (! send (entries[(size_t) start1], out))
            return;

        fifo.finishedRead (1);
    }
}
