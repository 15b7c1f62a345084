#pragma once

#include <benchmark/benchmark.h>

#include <ctime>
#include <vector>

/**
    The cost of single calls in thread CPU time (what this thread spent, not the wall clock, so that other
    processes on the machine do not count), for the mean, the 99th percentile and the largest call. The
    cost of reading the clock itself, measured once, is taken off every call.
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
        const double start = now();
        call();
        record (now() - start);
    }

    /**
        Sets the counters mean_call_us, p99_call_us, max_call_us, p99_over_mean and worst_phase_over_median
        (calls grouped by their index modulo 64, the costliest group's median over the typical group's).
    */
    void report (benchmark::State& state) const;

private:
    static double now();
    void record (double seconds);
    double worstPhaseOverMedian (size_t n) const;

    std::vector<double> costs;
    size_t count = 0;
    double clockCost = 0.0;
};
