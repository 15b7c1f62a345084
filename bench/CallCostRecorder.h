#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

/**
    The cost of single calls in ticks of the processor's time-stamp counter (on AArch64 its generic timer),
    for the mean, the median, the 99th percentile and the largest call. The counter is read without a system
    call, so a measurement disturbs neither the call nor the next one (a thread-clock read costs as much as a
    short call and slows the call after it); other processes on the machine do count, and show in the
    largest calls. The cost of reading the counter itself, measured once, is taken off every call.
*/
class CallCostRecorder final
{
public:
    /** Keeps the last 2^21 calls. Allocates. */
    CallCostRecorder();

    /** Runs call once and records its cost. */
    template <typename Call>
    void measure (Call&& call)
    {
        const auto start = now();
        call();
        record (now() - start);
    }

    /**
        Sets the counters mean_call_tsc, median_call_tsc, p99_call_tsc, max_call_tsc, p99_over_median and
        worst_phase_over_median (calls grouped by their index modulo 64, the costliest group's median over
        the typical group's), each name after the prefix.
    */
    void report (benchmark::State& state, const std::string& prefix = {}) const;

private:
    static uint64_t now();
    void record (uint64_t ticks);
    double worstPhaseOverMedian (size_t n) const;

    std::vector<double> costs;
    size_t count = 0;
    uint64_t clockCost = 0;
};
