#include "CallCostRecorder.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace
{
constexpr int clockSamples = 1000;

// Calls are grouped by their index modulo this many: a work cycle of up to 64 calls (a long partition's
// block at small host blocks) puts each of its calls into a group of its own.
constexpr size_t phases = 64;

// A multiple of phases, so that a call's slot in the ring has the call's phase.
constexpr size_t capacity = size_t { 1 } << 21;
static_assert (capacity % phases == 0);

double median (std::vector<double> values)
{
    std::nth_element (values.begin(), values.begin() + static_cast<std::ptrdiff_t> (values.size() / 2), values.end());
    return values[values.size() / 2];
}
} // namespace

CallCostRecorder::CallCostRecorder()
    : costs (capacity)
{
    // The cheapest of many empty measurements: what every measurement costs at the least.
    auto cheapest = std::numeric_limits<uint64_t>::max();
    for (int i = 0; i < clockSamples; ++i)
    {
        const auto start = now();
        cheapest = std::min (cheapest, now() - start);
    }
    clockCost = cheapest;
}

// The fences (barriers on AArch64) keep the call's instructions from moving across the reading. AArch64
// reads the generic timer's virtual count, which ticks at a fixed rate of some tens of megahertz; other
// processors the steady clock, in nanoseconds.
uint64_t CallCostRecorder::now()
{
#if defined(__x86_64__)
    __builtin_ia32_lfence();
    const uint64_t ticks = __builtin_ia32_rdtsc();
    __builtin_ia32_lfence();
#elif defined(__aarch64__)
    uint64_t ticks;
    asm volatile("isb\n\tmrs %0, cntvct_el0\n\tisb"
                 : "=r"(ticks)
                 :
                 : "memory");
#else
    const auto ticks = static_cast<uint64_t> (std::chrono::steady_clock::now().time_since_epoch().count());
#endif
    return ticks;
}

void CallCostRecorder::record (uint64_t ticks)
{
    costs[count % costs.size()] = static_cast<double> (ticks > clockCost ? ticks - clockCost : 0);
    ++count;
}

void CallCostRecorder::report (benchmark::State& state, const std::string& prefix) const
{
    const size_t n = std::min (count, costs.size());
    if (n == 0)
        return;

    std::vector<double> sorted (costs.begin(), costs.begin() + static_cast<std::ptrdiff_t> (n));
    std::sort (sorted.begin(), sorted.end());
    double sum = 0.0;
    for (double cost : sorted)
        sum += cost;
    const double mean = sum / static_cast<double> (n);
    const double middle = sorted[n / 2];
    const double p99 = sorted[std::min (n - 1, n * 99 / 100)];
    state.counters[prefix + "mean_call_tsc"] = mean;
    state.counters[prefix + "median_call_tsc"] = middle;
    state.counters[prefix + "p99_call_tsc"] = p99;
    state.counters[prefix + "max_call_tsc"] = sorted.back();
    state.counters[prefix + "p99_over_median"] = middle > 0.0 ? p99 / middle : 0.0;
    state.counters[prefix + "worst_phase_over_median"] = worstPhaseOverMedian (n);
}

// The median call of the costliest phase over the median of the phases' medians: what one call of a
// work cycle costs more than the others, with the machine's noise, which hits calls at random, filtered out.
double CallCostRecorder::worstPhaseOverMedian (size_t n) const
{
    if (n < 8 * phases)
        return 0.0;

    std::vector<double> phaseMedians;
    std::vector<double> phase;
    for (size_t p = 0; p < phases; ++p)
    {
        phase.clear();
        for (size_t i = p; i < n; i += phases)
            phase.push_back (costs[i]);
        phaseMedians.push_back (median (phase));
    }
    const double typical = median (phaseMedians);
    return typical > 0.0 ? *std::max_element (phaseMedians.begin(), phaseMedians.end()) / typical : 0.0;
}
