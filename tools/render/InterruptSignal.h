#pragma once

#include <csignal>

/** Turns Ctrl-C (SIGINT) and SIGTERM into a flag that the render loop polls, so an interrupted
    render stops between blocks and removes its temporary file instead of dying half-written.
    Restores the previous handlers when destroyed. */
class InterruptSignal final
{
public:
    InterruptSignal();
    ~InterruptSignal();

    InterruptSignal (const InterruptSignal&) = delete;
    InterruptSignal& operator= (const InterruptSignal&) = delete;

    /** True once either signal arrived since construction. */
    static bool wasRaised();

private:
    static void handle (int signalNumber);

    struct sigaction previousInterrupt
    {
    };
    struct sigaction previousTerminate
    {
    };
};
