#pragma once

#include <lv2/atom/atom.h>

#include <cstdint>

/** The events of an LV2 atom sequence as BlockSplitter reads them (size, frameOf, apply), one
    stretch of a run at a time, so a run longer than the processor's block goes through in pieces
    with each event in its own. Frames are taken in order: one before its predecessor's or beyond
    the run counts as at that frame or at the run's end. Audio thread; never allocates. */
class Lv2AtomEvents final
{
public:
    using Apply = void (*) (void* context, const LV2_Atom_Event& event);

    /** Over a sequence of a run of numFrames; a null sequence has no events. */
    Lv2AtomEvents (const LV2_Atom_Sequence* sequence, std::uint32_t numFrames, Apply applyFunction, void* context) noexcept;

    /** Shows the events from the end of the last stretch up to the frame end (all that are left
        for the run's last stretch), their frames counted from start. */
    void showStretch (std::uint32_t start, std::uint32_t end) noexcept;

    std::uint32_t size() const noexcept;
    std::uint32_t frameOf (std::uint32_t index) noexcept;
    void apply (std::uint32_t index) noexcept;

private:
    const LV2_Atom_Event* seek (std::uint32_t index) noexcept;
    void advance() noexcept;
    std::uint32_t frameOfCursor() const noexcept;

    const LV2_Atom_Sequence* const sequence;
    const std::uint32_t numFrames;
    const Apply applyEvent;
    void* const context;

    // The event the cursor is on (null past the last), its number in the sequence and its frame.
    const LV2_Atom_Event* cursor = nullptr;
    std::uint32_t cursorIndex = 0;
    std::uint32_t cursorFrame = 0;
    // The stretch shown: its first event's number, its number of events and its start.
    std::uint32_t first = 0, count = 0, stretchStart = 0;
};
