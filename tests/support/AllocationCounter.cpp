#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

struct AllocationCounter::ThreadCalls
{
    std::atomic<size_t> locks { 0 }, sleeps { 0 }, systemCalls { 0 };
};

namespace
{
constexpr bool replacesLibraryCalls = ZP44_COUNTER_SEES_LIBRARY_CALLS;
std::atomic<size_t> allocations { 0 };

// Counted by every thread for itself, so a counter reads its own thread's without asking which
// thread is calling; constant-initialised, so a call needs no set-up, even before main.
thread_local AllocationCounter::ThreadCalls threadCalls;

void countAllocation()
{
    allocations.fetch_add (1, std::memory_order_relaxed);
}
} // namespace

#if ZP44_COUNTER_SEES_LIBRARY_CALLS
    #include <cerrno>
    #include <cstdarg>
    #include <dlfcn.h>
    #include <pthread.h>
    #include <sched.h>
    #include <time.h>
    #include <unistd.h>

// glibc's own allocator entry points, which the replacements below forward to.
extern "C" void* __libc_malloc (size_t size);
extern "C" void* __libc_calloc (size_t count, size_t size);
extern "C" void* __libc_realloc (void* pointer, size_t size);
extern "C" void* __libc_memalign (size_t alignment, size_t size);

namespace
{
using Kind = std::atomic<size_t> AllocationCounter::ThreadCalls::*;
constexpr Kind locks = &AllocationCounter::ThreadCalls::locks;
constexpr Kind sleeps = &AllocationCounter::ThreadCalls::sleeps;
constexpr Kind systemCalls = &AllocationCounter::ThreadCalls::systemCalls;

// The definition of one replaced function that follows ours, the C library's: looked up on the
// first call (a race only looks it up twice), kept in the replacement's own cell.
struct Following
{
    const char* name;
    std::atomic<void*> found { nullptr };

    template <typename Function>
    Function* get()
    {
        auto* function = found.load (std::memory_order_relaxed);

        if (function == nullptr)
        {
            function = dlsym (RTLD_NEXT, name);
            found.store (function, std::memory_order_relaxed);
        }

        return reinterpret_cast<Function*> (function);
    }
};

// Counts the call as kind on the calling thread and makes it.
template <typename Function, typename... Arguments>
auto countAndForward (Kind kind, Following& following, Arguments... arguments)
{
    (threadCalls.*kind).fetch_add (1, std::memory_order_relaxed);
    return following.get<Function>() (arguments...);
}
} // namespace

extern "C" void* malloc (size_t size) noexcept
{
    countAllocation();
    return __libc_malloc (size);
}

extern "C" void* calloc (size_t count, size_t size) noexcept
{
    countAllocation();
    return __libc_calloc (count, size);
}

extern "C" void* realloc (void* pointer, size_t size) noexcept
{
    countAllocation();
    return __libc_realloc (pointer, size);
}

extern "C" void* aligned_alloc (size_t alignment, size_t size) noexcept
{
    countAllocation();
    return __libc_memalign (alignment, size);
}

extern "C" int posix_memalign (void** result, size_t alignment, size_t size) noexcept
{
    countAllocation();
    *result = __libc_memalign (alignment, size);
    return *result != nullptr ? 0 : ENOMEM;
}

extern "C" int pthread_mutex_lock (pthread_mutex_t* mutex) noexcept
{
    static Following following { "pthread_mutex_lock" };
    return countAndForward<int (pthread_mutex_t*)> (locks, following, mutex);
}

extern "C" int pthread_mutex_trylock (pthread_mutex_t* mutex) noexcept
{
    static Following following { "pthread_mutex_trylock" };
    return countAndForward<int (pthread_mutex_t*)> (locks, following, mutex);
}

extern "C" int pthread_cond_wait (pthread_cond_t* condition, pthread_mutex_t* mutex) noexcept
{
    static Following following { "pthread_cond_wait" };
    return countAndForward<int (pthread_cond_t*, pthread_mutex_t*)> (sleeps, following, condition, mutex);
}

extern "C" int pthread_cond_timedwait (pthread_cond_t* condition, pthread_mutex_t* mutex, const timespec* until) noexcept
{
    static Following following { "pthread_cond_timedwait" };
    return countAndForward<int (pthread_cond_t*, pthread_mutex_t*, const timespec*)> (sleeps, following, condition, mutex, until);
}

extern "C" int pthread_cond_clockwait (pthread_cond_t* condition, pthread_mutex_t* mutex, clockid_t clock, const timespec* until) noexcept
{
    static Following following { "pthread_cond_clockwait" };
    return countAndForward<int (pthread_cond_t*, pthread_mutex_t*, clockid_t, const timespec*)> (sleeps, following, condition, mutex, clock, until);
}

extern "C" int nanosleep (const timespec* duration, timespec* remaining) noexcept
{
    static Following following { "nanosleep" };
    return countAndForward<int (const timespec*, timespec*)> (sleeps, following, duration, remaining);
}

extern "C" int clock_nanosleep (clockid_t clock, int flags, const timespec* duration, timespec* remaining) noexcept
{
    static Following following { "clock_nanosleep" };
    return countAndForward<int (clockid_t, int, const timespec*, timespec*)> (sleeps, following, clock, flags, duration, remaining);
}

extern "C" int usleep (useconds_t duration) noexcept
{
    static Following following { "usleep" };
    return countAndForward<int (useconds_t)> (sleeps, following, duration);
}

extern "C" int sched_yield() noexcept
{
    static Following following { "sched_yield" };
    return countAndForward<int()> (sleeps, following);
}

extern "C" ssize_t write (int file, const void* bytes, size_t size) noexcept
{
    static Following following { "write" };
    return countAndForward<ssize_t (int, const void*, size_t)> (systemCalls, following, file, bytes, size);
}

// A system call takes at most six arguments; the C library's syscall reads as many whatever the
// caller passed, and so does this one.
extern "C" long syscall (long number, ...) noexcept
{
    va_list list;
    va_start (list, number);
    long arguments[6];

    for (auto& argument : arguments)
        argument = va_arg (list, long);

    va_end (list);
    static Following following { "syscall" };
    return countAndForward<long (long, ...)> (systemCalls, following, number, arguments[0], arguments[1], arguments[2], arguments[3], arguments[4], arguments[5]);
}

#endif

void* operator new (std::size_t size)
{
    // Where malloc is the C library's own, operator new counts in its place.
    if constexpr (! replacesLibraryCalls)
        countAllocation();

    if (void* pointer = std::malloc (size > 0 ? size : 1))
        return pointer;

    throw std::bad_alloc();
}

bool AllocationCounter::seesLibraryCalls()
{
    return replacesLibraryCalls;
}

void* operator new[] (std::size_t size)
{
    return operator new (size);
}

void operator delete (void* pointer) noexcept
{
    std::free (pointer);
}

void operator delete[] (void* pointer) noexcept
{
    std::free (pointer);
}

void operator delete (void* pointer, std::size_t) noexcept
{
    std::free (pointer);
}

void operator delete[] (void* pointer, std::size_t) noexcept
{
    std::free (pointer);
}

AllocationCounter::AllocationCounter()
    : allocationsAtStart (allocations.load())
    , calls (threadCalls)
    , locksAtStart (calls.locks.load())
    , sleepsAtStart (calls.sleeps.load())
    , systemCallsAtStart (calls.systemCalls.load())
{
}

AllocationCounter::~AllocationCounter() = default;

size_t AllocationCounter::getCount() const
{
    return allocations.load() - allocationsAtStart;
}

size_t AllocationCounter::getLocks() const
{
    return calls.locks.load() - locksAtStart;
}

size_t AllocationCounter::getSleeps() const
{
    return calls.sleeps.load() - sleepsAtStart;
}

size_t AllocationCounter::getSystemCalls() const
{
    return calls.systemCalls.load() - systemCallsAtStart;
}
