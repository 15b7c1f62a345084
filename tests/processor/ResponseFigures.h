#pragma once

#include <array>
#include <string>
#include <vector>

/**
    The figures of the impulse response and the bar each must meet, measured as the design program
    measures them (tools/irdesign/figures.py): magnitudes are those of the wet path with Amount at
    0 dB, 0.02 x (44100 / rate) x |sum h[n] exp(-j 2 pi f n / rate)|, evaluated directly at each
    frequency.
*/
namespace responsefigures
{
constexpr std::array<double, 15> tableHz { 20, 40, 50, 60, 68, 80, 100, 150, 200, 300, 500, 1000, 2000, 5000, 10000 };
constexpr std::array<double, 15> tableDb { -12.9, -8.5, 1.4, 14.1, 21.9, 11.7, 8.2, 2.2, -2.0, -9.8, -4.4, -6.7, -22.8, -36.6, -48.7 };

constexpr double peakHz = 68.0;
constexpr double peakToleranceHz = 1.5;
constexpr double smoothToleranceDb = 3.0;
constexpr double firstFullScaleMs[] { 0.61, 0.67 };
constexpr double fullScaleEndMs[] { 0.99, 1.05 };
constexpr double lowestMs[] { 1.2, 1.5 };
constexpr double lowestValue = -0.95;
constexpr double lowestTolerance = 0.06;
constexpr double halfEnergyMs = 17.6;
constexpr double halfEnergyToleranceMs = 1.0;
constexpr double mostEnergyMs = 87.0;
constexpr double mostEnergyToleranceMs = 4.0;
constexpr double lastSampleRange[] { 1.0e-6, 0.05 };
constexpr double sumAtReferenceRate = -9.465;
constexpr double sumTolerance = 0.01;
constexpr double fullScaleDecoded = 8388607.0 / 8388608.0; // the largest 24-bit code, decoded

/** What one response measures. */
struct Figures
{
    double rate = 0.0;
    std::array<double, 15> tableGainDb {};
    double peakHz = 0.0;
    double worstSmoothDeviationDb = 0.0;
    double worstSmoothHz = 0.0;
    double largest = 0.0;
    double smallest = 0.0;
    double firstFullScaleMs = 0.0;
    double fullScaleEndMs = 0.0;
    bool fullScaleIsOneRun = false;
    double lowestMs = 0.0;
    double halfEnergyMs = 0.0;
    double mostEnergyMs = 0.0;
    double lastMagnitude = 0.0;
    double sum = 0.0;
};

/** Wet-path gain in dB of the response at one frequency. */
double wetGainDb (const std::vector<double>& samples, double rate, double frequency);

/** All figures of the response. Samples within fullScaleTolerance of the largest one count as
    full scale (0 measures the decoded files exactly, as the design program does). */
Figures measure (const std::vector<double>& samples, double rate, double fullScaleTolerance);

/** Every bar item the figures miss, each with its measured value; empty when all pass. */
std::vector<std::string> failures (const Figures& figures, double fullScaleTolerance);

/** The table's frequencies up to topHz whose gain is further than toleranceDb from the table,
    and a resonance peak outside its bar; empty when all pass. */
std::vector<std::string> magnitudeFailures (const Figures& figures, double topHz, double toleranceDb);
/** The failures one to a line, for an assertion's message. */
std::string listed (const std::vector<std::string>& failures);
} // namespace responsefigures
