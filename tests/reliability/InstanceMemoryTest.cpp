#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#if defined(__has_feature)
    #if __has_feature(address_sanitizer)
        #define ZP44_SANITIZER_HEAP 1
    #endif
#endif

#if defined(ZP44_SANITIZER_HEAP)
    #include <sanitizer/allocator_interface.h>
#else
    #include <malloc.h>
#endif

using namespace processortest;

namespace
{
/** Bytes handed out by the heap and not yet freed, on every thread. Under AddressSanitizer its own
    allocator keeps the count; glibc's counters would see only the quarantine. */
size_t heapInUse()
{
#if defined(ZP44_SANITIZER_HEAP)
    return __sanitizer_get_current_allocated_bytes();
#else
    const auto info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

constexpr int instances = 50;
constexpr int rounds = 3;

// What the heap's own book-keeping may differ by once everything is freed.
constexpr double toleranceBytes = 16384.0;

/** Creates, prepares and runs the instances, and returns the heap growth while they live. */
size_t runInstances (double sampleRate)
{
    const auto start = heapInUse();
    std::vector<std::unique_ptr<Zp44AudioProcessor>> processors;

    for (int i = 0; i < instances; ++i)
    {
        processors.push_back (std::make_unique<Zp44AudioProcessor>());
        prepare (*processors.back(), 2, 2, sampleRate, 512);
        process (*processors.back(), { makeNoise (1024, 0.5f, i), makeNoise (1024, 0.5f, i + 1) }, { 512 });
    }

    const auto grown = heapInUse() - start;
    processors.clear();
    return grown;
}
} // namespace

TEST (InstanceMemory, FiftyInstancesComeAndGoWithoutKeepingMemory)
{
    for (const auto sampleRate : { 44100.0, 192000.0 })
    {
        // The first instance sets up what lives for the whole program (the FFT kernels' choice,
        // JUCE's singletons), which is not the instances' memory.
        runInstances (sampleRate);
        const auto start = heapInUse();
        size_t grown = 0;

        for (int round = 0; round < rounds; ++round)
        {
            grown = runInstances (sampleRate);
            EXPECT_NEAR ((double) heapInUse(), (double) start, toleranceBytes) << sampleRate << " Hz, round " << round;
        }

        const auto perInstance = (double) grown / instances;
        std::printf ("Heap per prepared instance at %.0f Hz: %.0f bytes (%.1f KiB)\n", sampleRate, perInstance, perInstance / 1024.0);
        EXPECT_GT (perInstance, 0.0) << sampleRate << " Hz";
    }
}
