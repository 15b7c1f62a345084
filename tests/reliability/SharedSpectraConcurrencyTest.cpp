#include "ProcessorTestSupport.h"
#include "Zp44AudioProcessorTestAccess.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using namespace processortest;

namespace
{
constexpr std::array<double, 4> rates { 44100.0, 48000.0, 96000.0, 192000.0 };
constexpr int threadCount = 4;
constexpr int rounds = 24;

// Every spectra any thread's instances ran, to see that each was freed in the end.
struct Seen
{
    std::mutex lock;
    std::vector<std::weak_ptr<const ResponseSpectra>> spectra;

    // Whether the instance runs the one copy of its rate's spectra, which it is then seen to hold.
    bool runsTheSharedCopy (const Zp44AudioProcessor& processor, double sampleRate)
    {
        const auto shared = ImpulseResponseBank::shareSpectra (sampleRate, WetDryChain::convolverPartition);
        const std::scoped_lock guard (lock);
        spectra.push_back (shared);
        return Zp44AudioProcessorTestAccess::response (processor) == shared.get();
    }
};

void playABlock (Zp44AudioProcessor& processor, int seed)
{
    process (processor, { makeNoise (512, 0.5f, seed), makeNoise (512, 0.5f, seed + 1) }, { 512 });
}

// A thread keeps two instances: each round it moves one to another rate and replaces the other by a
// new one, so instances at every rate come and go on every thread while others hold the rate.
void comeAndGo (int thread, Seen& seen, std::atomic<int>& failures, const std::atomic<bool>& start)
{
    std::array<std::unique_ptr<Zp44AudioProcessor>, 2> instances;

    while (! start.load())
        std::this_thread::yield();

    for (int round = 0; round < rounds; ++round)
    {
        const auto moved = (size_t) round % 2;
        const auto replaced = 1 - moved;
        const auto rate = rates[(size_t) (thread + round) % rates.size()];
        const auto nextRate = rates[(size_t) (thread + 3 * round + 1) % rates.size()];

        instances[replaced] = std::make_unique<Zp44AudioProcessor>();
        prepare (*instances[replaced], 2, 2, rate, 512);
        failures += seen.runsTheSharedCopy (*instances[replaced], rate) ? 0 : 1;
        playABlock (*instances[replaced], round);

        if (instances[moved] != nullptr)
        {
            prepare (*instances[moved], 2, 2, nextRate, 512);
            failures += seen.runsTheSharedCopy (*instances[moved], nextRate) ? 0 : 1;
            playABlock (*instances[moved], round);
        }
    }
}
} // namespace

TEST (Concurrency, InstancesComingAndGoingAtManyRatesOnSeveralThreadsShareAndFreeTheSpectra)
{
    Seen seen;
    std::atomic<int> failures { 0 };
    std::atomic<bool> start { false };
    std::vector<std::thread> threads;

    for (int thread = 0; thread < threadCount; ++thread)
        threads.emplace_back (comeAndGo, thread, std::ref (seen), std::ref (failures), std::cref (start));

    start = true;

    for (auto& thread : threads)
        thread.join();

    EXPECT_EQ (failures.load(), 0);
    ASSERT_FALSE (seen.spectra.empty());

    for (const auto& spectra : seen.spectra)
        EXPECT_TRUE (spectra.expired());
}
