#include "ResponseFigures.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numeric>
#include <sstream>

namespace responsefigures
{
namespace
{
    constexpr double wetScale = 0.02;
    constexpr double referenceRate = 44100.0;
    constexpr double smoothLowHz = 20.0;
    constexpr double smoothHighHz = 10000.0;
    constexpr double smoothTopFraction = 0.45;
    constexpr double pi = 3.14159265358979323846;

    // The allowed deviation from the table at one of its frequencies; negative where the rate is exempt
    // (the top rows lie above or near half the lowest rates).
    double tableToleranceDb (double frequency, double rate)
    {
        if (frequency <= 500.0)
            return 0.5;

        if (frequency <= 1000.0)
            return 1.0;

        if (frequency <= 2000.0)
            return rate >= 22050.0 ? 2.0 : 3.0;

        if (frequency <= 5000.0)
            return rate >= 22050.0 ? 3.0 : -1.0;

        return rate >= 32000.0 ? 3.0 : -1.0;
    }

    // The table read between its points, linearly in dB over log frequency.
    double tableInterpolatedDb (double frequency)
    {
        const auto upper = std::upper_bound (tableHz.begin(), tableHz.end(), frequency);

        if (upper == tableHz.begin())
            return tableDb.front();

        if (upper == tableHz.end())
            return tableDb.back();

        const auto i = (size_t) (upper - tableHz.begin());
        const auto t = std::log (frequency / tableHz[i - 1]) / std::log (tableHz[i] / tableHz[i - 1]);
        return tableDb[i - 1] + t * (tableDb[i] - tableDb[i - 1]);
    }

    // 1/6-octave points from 20 Hz up to 10 kHz, kept below 0.45 x rate.
    std::vector<double> smoothnessGrid (double rate)
    {
        const auto steps = (int) std::floor (6.0 * std::log2 (smoothHighHz / smoothLowHz) + 1.0e-9);
        std::vector<double> grid;

        for (int k = 0; k <= steps; ++k)
            if (const auto f = smoothLowHz * std::pow (2.0, k / 6.0); f < smoothTopFraction * rate)
                grid.push_back (f);

        return grid;
    }

    // The frequency of the largest gain on a grid from start in steps, the first one on a tie.
    double loudestOnGrid (const std::vector<double>& samples, double rate, double start, double step, int count)
    {
        auto best = start;
        auto bestDb = -1.0e300;

        for (int k = 0; k < count; ++k)
        {
            const auto f = start + step * k;

            if (const auto db = wetGainDb (samples, rate, f); db > bestDb)
            {
                best = f;
                bestDb = db;
            }
        }

        return best;
    }

    // The largest gain between 50 and 90 Hz, on a 0.25 Hz grid and then 0.01 Hz around it.
    double resonancePeakHz (const std::vector<double>& samples, double rate)
    {
        const auto centre = loudestOnGrid (samples, rate, 50.0, 0.25, 160);
        return loudestOnGrid (samples, rate, centre - 0.5, 0.01, 100);
    }

    // The time of the first sample at which the running energy reaches the fraction of the total.
    double energyTimeMs (const std::vector<double>& samples, double rate, double fraction)
    {
        std::vector<double> energy (samples.size());
        std::transform (samples.begin(), samples.end(), energy.begin(), [] (double x)
                        { return x * x; });
        std::partial_sum (energy.begin(), energy.end(), energy.begin());
        const auto reached = std::lower_bound (energy.begin(), energy.end(), fraction * energy.back());
        return 1000.0 * (double) (reached - energy.begin()) / rate;
    }

    std::string describe (const std::string& name, double value)
    {
        std::ostringstream text;
        text << name << " = " << value;
        return text.str();
    }

    bool within (double value, const double (&bounds)[2])
    {
        return value >= bounds[0] && value <= bounds[1];
    }
} // namespace

double wetGainDb (const std::vector<double>& samples, double rate, double frequency)
{
    // A rotating phasor instead of a sine per sample: over 10^5 steps it drifts by about 1e-11.
    const auto step = std::polar (1.0, -2.0 * pi * frequency / rate);
    std::complex<double> phasor (1.0, 0.0);
    std::complex<double> sum;

    for (const auto sample : samples)
    {
        sum += sample * phasor;
        phasor *= step;
    }

    const auto magnitude = std::abs (sum) * wetScale * referenceRate / rate;
    return 20.0 * std::log10 (std::max (magnitude, 1.0e-30));
}

Figures measure (const std::vector<double>& samples, double rate, double fullScaleTolerance)
{
    Figures figures;
    figures.rate = rate;

    for (size_t i = 0; i < tableHz.size(); ++i)
        figures.tableGainDb[i] = wetGainDb (samples, rate, tableHz[i]);

    figures.peakHz = resonancePeakHz (samples, rate);

    for (const auto f : smoothnessGrid (rate))
    {
        if (const auto deviation = wetGainDb (samples, rate, f) - tableInterpolatedDb (f); std::abs (deviation) > std::abs (figures.worstSmoothDeviationDb))
        {
            figures.worstSmoothDeviationDb = deviation;
            figures.worstSmoothHz = f;
        }
    }

    const auto [smallest, largest] = std::minmax_element (samples.begin(), samples.end());
    figures.largest = *largest;
    figures.smallest = *smallest;

    std::vector<size_t> top;

    for (size_t i = 0; i < samples.size(); ++i)
        if (samples[i] >= figures.largest - fullScaleTolerance)
            top.push_back (i);

    figures.firstFullScaleMs = 1000.0 * (double) top.front() / rate;
    figures.fullScaleEndMs = 1000.0 * (double) top.back() / rate;
    figures.fullScaleIsOneRun = top.back() - top.front() + 1 == top.size();
    figures.lowestMs = 1000.0 * (double) (smallest - samples.begin()) / rate;
    figures.halfEnergyMs = energyTimeMs (samples, rate, 0.5);
    figures.mostEnergyMs = energyTimeMs (samples, rate, 0.99);
    figures.lastMagnitude = std::abs (samples.back());
    figures.sum = std::accumulate (samples.begin(), samples.end(), 0.0);
    return figures;
}

std::vector<std::string> failures (const Figures& figures, double fullScaleTolerance)
{
    std::vector<std::string> failed;

    for (size_t i = 0; i < tableHz.size(); ++i)
    {
        const auto tolerance = tableToleranceDb (tableHz[i], figures.rate);

        if (tolerance >= 0.0 && std::abs (figures.tableGainDb[i] - tableDb[i]) > tolerance)
            failed.push_back (describe ("gain at " + std::to_string ((int) tableHz[i]) + " Hz", figures.tableGainDb[i]));
    }

    const auto sumError = figures.sum / (sumAtReferenceRate * figures.rate / referenceRate) - 1.0;
    const std::pair<bool, std::string> checks[] = {
        { std::abs (figures.peakHz - peakHz) <= peakToleranceHz, describe ("peak Hz", figures.peakHz) },
        { std::abs (figures.worstSmoothDeviationDb) <= smoothToleranceDb, describe ("smoothness dB at " + std::to_string (figures.worstSmoothHz) + " Hz", figures.worstSmoothDeviationDb) },
        { figures.largest >= fullScaleDecoded - fullScaleTolerance, describe ("largest sample", figures.largest) },
        { figures.largest >= -figures.smallest, describe ("smallest sample", figures.smallest) },
        { within (figures.firstFullScaleMs, firstFullScaleMs), describe ("first full-scale ms", figures.firstFullScaleMs) },
        { within (figures.fullScaleEndMs, fullScaleEndMs), describe ("full-scale end ms", figures.fullScaleEndMs) },
        { figures.fullScaleIsOneRun, "full scale reached again after its run" },
        { within (figures.lowestMs, lowestMs), describe ("lowest sample ms", figures.lowestMs) },
        { std::abs (figures.smallest - lowestValue) <= lowestTolerance, describe ("lowest sample", figures.smallest) },
        { std::abs (figures.halfEnergyMs - halfEnergyMs) <= halfEnergyToleranceMs, describe ("half-energy ms", figures.halfEnergyMs) },
        { std::abs (figures.mostEnergyMs - mostEnergyMs) <= mostEnergyToleranceMs, describe ("99 % energy ms", figures.mostEnergyMs) },
        { figures.lastMagnitude >= lastSampleRange[0] && figures.lastMagnitude < lastSampleRange[1], describe ("last sample", figures.lastMagnitude) },
        { std::abs (sumError) <= sumTolerance, describe ("sum", figures.sum) },
    };

    for (const auto& [passed, text] : checks)
        if (! passed)
            failed.push_back (text);

    return failed;
}

std::vector<std::string> magnitudeFailures (const Figures& figures, double topHz, double toleranceDb)
{
    std::vector<std::string> failed;

    for (size_t i = 0; i < tableHz.size() && tableHz[i] <= topHz; ++i)
        if (std::abs (figures.tableGainDb[i] - tableDb[i]) > toleranceDb)
            failed.push_back (describe ("gain at " + std::to_string ((int) tableHz[i]) + " Hz", figures.tableGainDb[i]));

    if (std::abs (figures.peakHz - peakHz) > peakToleranceHz)
        failed.push_back (describe ("peak Hz", figures.peakHz));

    return failed;
}

std::string listed (const std::vector<std::string>& failures)
{
    std::string text;

    for (const auto& failure : failures)
        text += "\n  " + failure;

    return text;
}
} // namespace responsefigures
