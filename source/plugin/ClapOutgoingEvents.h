#pragma once

#include "ClapInterface.h"

#include <juce_core/juce_core.h>

#include <array>

/** The parameter gestures and values the window makes, on their way to a CLAP host. The window
    pushes on the main thread; process() or the host's flush hands them on, never both at once, so
    one producer meets one consumer without a lock. */
class ClapOutgoingEvents final
{
public:
    enum class Kind
    {
        gestureBegin,
        value,
        gestureEnd
    };

    struct Entry
    {
        Kind kind;
        clap::Id paramId;
        double value;
    };

    /** Queues one event; false when full (the event is dropped). Main thread. Never allocates. */
    bool push (const Entry& entry) noexcept;

    /** Hands the queued events to the host in order; one the host refuses stays for the next call.
        Audio thread or the host's flush. Never allocates. */
    void sendTo (const clap::OutputEvents& out) noexcept;

private:
    static constexpr int capacity = 512;
    std::array<Entry, capacity> entries {};
    juce::AbstractFifo fifo { capacity };
};
