#pragma once

#include <cstddef>

/**
    Counts, while it exists, what an audio thread must never do. Heap allocations on any thread:
    malloc and its relatives, which operator new and JUCE's HeapBlock both end in. And, on the
    thread that made the counter only, since a host's or JUCE's other threads may: mutex locks and
    lock attempts; waits on condition variables, sleeps and yields; the system calls write and
    syscall (the futex waits of std::atomic's wait among them).

    The counter replaces those functions for the whole program, a plug-in it loads included. Where
    it cannot (under the sanitizers, whose interceptors take their places, and outside glibc) it
    sees the allocations through operator new only, and nothing else: seesLibraryCalls says which.
*/
class AllocationCounter final
{
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter (const AllocationCounter&) = delete;
    AllocationCounter& operator= (const AllocationCounter&) = delete;

    /** Heap allocations on any thread. */
    size_t getCount() const;

    /** pthread_mutex_lock and pthread_mutex_trylock calls on the counter's thread. */
    size_t getLocks() const;

    /** Condition waits (pthread_cond_wait, timedwait, clockwait), sleeps (nanosleep,
        clock_nanosleep, usleep) and yields (sched_yield) on the counter's thread. */
    size_t getSleeps() const;

    /** write and syscall calls on the counter's thread. */
    size_t getSystemCalls() const;

    /** Whether this build counts malloc, locks, sleeps and system calls, not operator new alone. */
    static bool seesLibraryCalls();

    /** The calls of one thread, counted since it started. */
    struct ThreadCalls;

private:
    size_t allocationsAtStart;
    const ThreadCalls& calls;
    size_t locksAtStart, sleepsAtStart, systemCallsAtStart;
};
