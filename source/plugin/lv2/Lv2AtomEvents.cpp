#include "Lv2AtomEvents.h"

#include <lv2/atom/util.h>

#include <algorithm>

Lv2AtomEvents::Lv2AtomEvents (const LV2_Atom_Sequence* sequenceToRead, std::uint32_t frames, Apply applyFunction, void* applyContext) noexcept
    : sequence (sequenceToRead), numFrames (frames), applyEvent (applyFunction), context (applyContext)
{
    if (sequence != nullptr && ! lv2_atom_sequence_is_end (&sequence->body, sequence->atom.size, lv2_atom_sequence_begin (&sequence->body)))
    {
        cursor = lv2_atom_sequence_begin (&sequence->body);
        cursorFrame = frameOfCursor();
    }
}

std::uint32_t Lv2AtomEvents::frameOfCursor() const noexcept
{
    return (std::uint32_t) std::clamp<std::int64_t> (cursor->time.frames, cursorFrame, numFrames);
}

void Lv2AtomEvents::advance() noexcept
{
    const auto* next = lv2_atom_sequence_next (cursor);
    ++cursorIndex;
    cursor = lv2_atom_sequence_is_end (&sequence->body, sequence->atom.size, next) ? nullptr : next;

    if (cursor != nullptr)
        cursorFrame = frameOfCursor();
}

const LV2_Atom_Event* Lv2AtomEvents::seek (std::uint32_t index) noexcept
{
    // BlockSplitter reads forward only, so the cursor never needs to go back.
    while (cursor != nullptr && cursorIndex < first + index)
        advance();

    return cursorIndex == first + index ? cursor : nullptr;
}

void Lv2AtomEvents::showStretch (std::uint32_t start, std::uint32_t end) noexcept
{
    first += count;
    count = 0;
    stretchStart = start;
    seek (0);

    // Counting moves the cursor to the stretch's end; seek comes back only from the first event.
    const auto* savedCursor = cursor;
    const auto savedIndex = cursorIndex, savedFrame = cursorFrame;

    while (cursor != nullptr && (cursorFrame < end || end >= numFrames))
    {
        ++count;
        advance();
    }

    cursor = savedCursor;
    cursorIndex = savedIndex;
    cursorFrame = savedFrame;
}

std::uint32_t Lv2AtomEvents::size() const noexcept
{
    return count;
}

std::uint32_t Lv2AtomEvents::frameOf (std::uint32_t index) noexcept
{
    return seek (index) != nullptr ? cursorFrame - stretchStart : 0;
}

void Lv2AtomEvents::apply (std::uint32_t index) noexcept
{
    if (const auto* event = seek (index))
        applyEvent (context, *event);
}
