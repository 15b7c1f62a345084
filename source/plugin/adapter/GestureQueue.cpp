#include "GestureQueue.h"

#include <algorithm>

GestureQueue::GestureQueue() = default;

bool GestureQueue::push (const Entry& entry) noexcept
{
    // A second producer would race the first for the same free space: refused.
    if (std::this_thread::get_id() != producer)
    {
        jassertfalse;
        return false;
    }

    if (entry.kind == Kind::gestureEnd)
    {
        if (! closeGesture (entry.paramId))
            return false;
    }
    else if (! hasRoomFor (entry))
    {
        return false;
    }
    else if (entry.kind == Kind::gestureBegin)
    {
        openGestures[(size_t) numOpenGestures++] = entry.paramId;
    }

    write (entry);
    return true;
}

bool GestureQueue::hasRoomFor (const Entry& entry) const noexcept
{
    // The consumer only ever frees space, so what is free now stays free until the write.
    const auto reserved = numOpenGestures + (entry.kind == Kind::gestureBegin ? 1 : 0);
    const auto tooManyGestures = entry.kind == Kind::gestureBegin && numOpenGestures == maxOpenGestures;
    return ! tooManyGestures && fifo.getFreeSpace() > reserved;
}

bool GestureQueue::closeGesture (std::uint32_t paramId) noexcept
{
    const auto first = openGestures.begin();
    const auto last = first + numOpenGestures;
    const auto found = std::find (first, last, paramId);

    if (found == last)
        return false;

    *found = *(last - 1);
    --numOpenGestures;
    return true;
}

void GestureQueue::write (const Entry& entry) noexcept
{
    const auto scope = fifo.write (1);
    // A single item never wraps, so it always lands in the first block; the room was checked.
    jassert (scope.blockSize1 == 1);
    entries[(size_t) scope.startIndex1] = entry;
}
