#include "TestSignals.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace testsignals
{
std::vector<float> noise (size_t n, unsigned seed)
{
    std::mt19937 rng (seed);
    std::uniform_real_distribution<float> dist (-1.0f, 1.0f);
    std::vector<float> x (n);
    for (auto& v : x)
        v = dist (rng);
    return x;
}

// Four partial sums keep the long cases quick.
std::vector<double> directForm (const std::vector<float>& x, const std::vector<float>& h)
{
    std::vector<double> y (x.size());
    for (size_t t = 0; t < x.size(); ++t)
    {
        const size_t taps = std::min (h.size(), t + 1);
        double sums[4] = {};
        size_t m = 0;
        for (; m + 4 <= taps; m += 4)
            for (size_t lane = 0; lane < 4; ++lane)
                sums[lane] += static_cast<double> (h[m + lane]) * static_cast<double> (x[t - m - lane]);
        for (; m < taps; ++m)
            sums[0] += static_cast<double> (h[m]) * static_cast<double> (x[t - m]);
        y[t] = (sums[0] + sums[1]) + (sums[2] + sums[3]);
    }
    return y;
}

double rms (const std::vector<double>& y)
{
    double sum = 0.0;
    for (double v : y)
        sum += v * v;
    return std::sqrt (sum / static_cast<double> (y.size()));
}
} // namespace testsignals
