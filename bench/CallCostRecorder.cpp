#include "CallCostRecorder.h"

#include <algorithm>

namespace
{
constexpr int clockSamples = 1000;
} // namespace

CallCostRecorder::CallCostRecorder (size_t capacity)
    : costs (capacity)
{
    // The cheapest of many empty measurements: what every measurement costs at the least.
    double cheapest = 1.0;
    for (int i = 0; i < clockSamples; ++i)
    {
        const double start = now();
        cheapest = std::min (cheapest, now() - start);
    }
    clockCost = cheapest;
}

double CallCostRecorder::now()
{
    timespec time {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double> (time.tv_sec) + 1e-9 * static_cast<double> (time.tv_nsec);
}

void CallCostRecorder::record (double seconds)
{
    costs[count % costs.size()] = std::max (0.0, seconds - clockCost);
    ++count;
}

void CallCostRecorder::report (benchmark::State& state) const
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
    const double p99 = sorted[std::min (n - 1, n * 99 / 100)];
    state.counters["mean_call_us"] = mean * 1e6;
    state.counters["p99_call_us"] = p99 * 1e6;
    state.counters["max_call_us"] = sorted.back() * 1e6;
    state.counters["p99_over_mean"] = mean > 0.0 ? p99 / mean : 0.0;
}
