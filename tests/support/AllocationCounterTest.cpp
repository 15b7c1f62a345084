#include "AllocationCounter.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace
{
struct Call
{
    const char* name;
    std::function<void()> make;
    size_t (AllocationCounter::*kind)() const;
};

// One of each call the counter must see, as our code and JUCE's make them.
std::vector<Call> forbiddenCalls()
{
    static std::mutex mutex;
    static juce::CriticalSection criticalSection;
    static std::condition_variable condition;

    return {
        { "std::mutex::lock", []
          { mutex.lock(); mutex.unlock(); },
          &AllocationCounter::getLocks },
        { "std::mutex::try_lock", []
          { if (mutex.try_lock()) mutex.unlock(); },
          &AllocationCounter::getLocks },
        { "juce::ScopedLock", []
          { const juce::ScopedLock lock (criticalSection); },
          &AllocationCounter::getLocks },
        { "condition wait_for", []
          {
        std::unique_lock<std::mutex> lock (mutex);
        condition.wait_for (lock, std::chrono::microseconds (1));
         },
          &AllocationCounter::getSleeps },
        { "sleep_for", []
          { std::this_thread::sleep_for (std::chrono::microseconds (1)); },
          &AllocationCounter::getSleeps },
        { "usleep", []
          { usleep (1); },
          &AllocationCounter::getSleeps },
        { "yield", []
          { std::this_thread::yield(); },
          &AllocationCounter::getSleeps },
        { "juce::Thread::sleep", []
          { juce::Thread::sleep (0); },
          &AllocationCounter::getSleeps },
        { "write", []
          { EXPECT_EQ (write (STDOUT_FILENO, "", 0), 0); },
          &AllocationCounter::getSystemCalls },
        { "syscall", []
          { EXPECT_GT (syscall (SYS_getpid), 0); },
          &AllocationCounter::getSystemCalls },
        };
}
} // namespace

TEST (AllocationCounter, SeesMallocAndNew)
{
    // Stored where the optimiser cannot drop the allocations.
    static void* volatile sink;
    AllocationCounter counter;

    sink = std::malloc (16);
    std::free (sink);
    auto fromNew = std::make_unique<int> (3);
    sink = fromNew.get();
    juce::HeapBlock<float> fromJuce (64);
    sink = fromJuce.get();

    EXPECT_EQ (counter.getCount(), AllocationCounter::seesLibraryCalls() ? 3u : 1u);
}

TEST (AllocationCounter, SeesLocksSleepsAndSystemCallsOnItsOwnThreadOnly)
{
    if (! AllocationCounter::seesLibraryCalls())
        GTEST_SKIP() << "this build counts operator new only";

    for (const auto& call : forbiddenCalls())
    {
        AllocationCounter counter;
        std::thread elsewhere (call.make);
        elsewhere.join();
        EXPECT_EQ ((counter.*call.kind)(), 0u) << call.name << " on another thread";

        call.make();
        EXPECT_GE ((counter.*call.kind)(), 1u) << call.name;
    }
}

TEST (AllocationCounter, CountersNestAndEachCountsFromItsStart)
{
    if (! AllocationCounter::seesLibraryCalls())
        GTEST_SKIP() << "this build counts operator new only";

    std::mutex mutex;
    AllocationCounter outer;
    mutex.lock();
    mutex.unlock();
    AllocationCounter inner;
    mutex.lock();
    mutex.unlock();

    EXPECT_EQ (outer.getLocks(), 2u);
    EXPECT_EQ (inner.getLocks(), 1u);
}
