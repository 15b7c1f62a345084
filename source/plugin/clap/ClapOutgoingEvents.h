#pragma once

#include "ClapInterface.h"
#include "GestureQueue.h"

/** The window's parameter gestures and values, queued on the main thread and handed to a CLAP
    host's output list by process() or the host's flush, never both at once. Never allocates. */
class ClapOutgoingEvents final
{
public:
    /** False when the queue dropped the event. Main thread. */
    bool push (const GestureQueue::Entry& entry) noexcept;

    /** Hands the queued events to the host in order; one the host refuses stays for the next call. */
    void sendTo (const clap::OutputEvents& out) noexcept;

private:
    GestureQueue queue;
};
