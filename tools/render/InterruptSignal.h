#pragma once

#include <array>
#include <csignal>

/** Turns Ctrl-C (SIGINT), SIGTERM, a closed terminal (SIGHUP) and a closed pipe (SIGPIPE) into a
    flag that the render loops poll, so an interrupted render stops between blocks and removes
    its temporary file instead of dying half-written. Restores the previous handlers when
    destroyed. */
class InterruptSignal final
{
public:
    InterruptSignal();
    ~InterruptSignal();

    InterruptSignal (const InterruptSignal&) = delete;
    InterruptSignal& operator= (const InterruptSignal&) = delete;

    /** True once any of the signals arrived since construction. */
    static bool wasRaised();

    /** The first signal that arrived, 0 for none. */
    static int signalNumber();

    /** The exit status of a program the signal ended, as a shell reports it: 128 + its number. */
    static int exitCode();

private:
    static void handle (int signalNumber);

    static constexpr std::array<int, 4> handled { SIGINT, SIGTERM, SIGHUP, SIGPIPE };
    std::array<struct sigaction, handled.size()> previous {};
};
