/*
 * Judges the resampler purely by its output, using signals whose correct result is known in closed
 * form. Tones go through resampleTone and are then measured either by fitTone, which separates the
 * tone from everything else, or by rmsDb, which takes all that is left as one level. Both skip
 * edge() samples at each end, where the block's abrupt start and stop would spoil the figures.
 * Impulses check timing, symmetry and scale, and a last test covers lengths and rates that must
 * give an empty result. The tone and impulse tests walk the same table of conversions.
 */
#include "BandLimitedResampler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

namespace
{
constexpr double pi = 3.14159265358979323846;

struct Conversion
{
    double sourceRate, targetRate;

    double lowerHalfRate() const { return std::min (sourceRate, targetRate) / 2.0; }

    // Output samples this close to either end of a block see the silence around it.
    size_t edge() const { return (size_t) std::ceil (2.0 * BandLimitedResampler::reach * targetRate / std::min (sourceRate, targetRate)); }
};

std::ostream& operator<< (std::ostream& stream, const Conversion& conversion)
{
    return stream << conversion.sourceRate << " -> " << conversion.targetRate << " Hz";
}

// Upward, downward and nearly equal rates. The 44100.5 entry has a fractional rate, so the impulse
// test, which needs whole numbers, passes over it.
const Conversion conversions[] = {
    { 44100.0, 48000.0 },
    { 192000.0, 352800.0 },
    { 192000.0, 768000.0 },
    { 44100.0, 44100.5 },
    { 11025.0, 8000.0 },
    { 48000.0, 37800.0 },
    { 11025.0, 1000.0 },
};

// The phase of 0.3 matters at exactly half the output rate. There a sine of phase 0 is zero at
// every output sample and would look removed even if nothing had filtered it; with 0.3 the samples
// would be 0.5 * sin 0.3, about 0.148, in alternating signs.
std::vector<float> tone (size_t length, double frequency, double rate)
{
    std::vector<float> samples (length);

    for (size_t n = 0; n < length; ++n)
        samples[n] = (float) (0.5 * std::sin (2.0 * pi * frequency * (double) n / rate + 0.3));

    return samples;
}

std::vector<float> resampleTone (const Conversion& conversion, double frequency)
{
    // Gives about 3000 samples at the lower of the two rates. From 11025 to 1000 Hz that is 33075
    // samples in and 3000 out; from 44100 to 48000 Hz it is 3000 in and 3266 out, as 3265.3 rounds
    // up.
    const auto length = (size_t) (3000.0 * conversion.sourceRate / std::min (conversion.sourceRate, conversion.targetRate));
    const auto input = tone (length, frequency, conversion.sourceRate);
    const auto output = BandLimitedResampler::resample (input.data(), length, conversion.sourceRate, conversion.targetRate);
    // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value.
    EXPECT_EQ (output.size(), (size_t) std::ceil ((double) length * conversion.targetRate / conversion.sourceRate)) << conversion;
    return output;
}

// A tone of a known frequency fitted to the middle of a block by least squares: its amplitude and
// the root mean square of what is left, relative to the tone's own root mean square of 0.5 / sqrt 2.
struct ToneFit
{
    double gainDb, residualDb;
};

ToneFit fitTone (const std::vector<float>& samples, size_t edge, double frequency, double rate)
{
    // Sums for the two normal equations of a * cos + b * sin. Over a finite block the two waves
    // aren't exactly orthogonal, so the cross term cs must be kept.
    double cc = 0, ss = 0, cs = 0, yc = 0, ys = 0;

    // Written as k + edge < size because size - edge would wrap round for a block shorter than the
    // edge.
    for (auto k = edge; k + edge < samples.size(); ++k)
    {
        const auto c = std::cos (2.0 * pi * frequency * (double) k / rate);
        const auto s = std::sin (2.0 * pi * frequency * (double) k / rate);
        cc += c * c;
        ss += s * s;
        cs += c * s;
        yc += samples[k] * c;
        ys += samples[k] * s;
    }

    // Becomes zero when the sine column vanishes, at frequency 0 or at half the rate, so the fit
    // needs a frequency strictly between them.
    const auto determinant = cc * ss - cs * cs;
    const auto a = (yc * ss - ys * cs) / determinant;
    const auto b = (ys * cc - yc * cs) / determinant;
    double residual = 0;
    size_t count = 0;

    for (auto k = edge; k + edge < samples.size(); ++k, ++count)
    {
        const auto fitted = a * std::cos (2.0 * pi * frequency * (double) k / rate) + b * std::sin (2.0 * pi * frequency * (double) k / rate);
        residual += (samples[k] - fitted) * (samples[k] - fitted);
    }

    const auto toneRms = 0.5 / std::sqrt (2.0);
    // The amplitude of a * cos + b * sin is hypot (a, b) whatever the phase, so a delay wouldn't
    // show in gainDb.
    return { 20.0 * std::log10 (std::hypot (a, b) / 0.5), 20.0 * std::log10 (std::sqrt (residual / (double) count) / toneRms) };
}

// Level of the middle of the block relative to a full tone of amplitude 0.5, which reads 0 dB. The
// block must be longer than 2 * edge, or the unsigned count in the divisor wraps or is zero.
double rmsDb (const std::vector<float>& samples, size_t edge)
{
    double sum = 0;

    for (auto k = edge; k + edge < samples.size(); ++k)
        sum += (double) samples[k] * samples[k];

    return 20.0 * std::log10 (std::sqrt (sum / (double) (samples.size() - 2 * edge)) / (0.5 / std::sqrt (2.0)));
}
} // namespace

TEST (BandLimitedResampler, PassesTonesUpToNinetyPercentOfTheLowerHalfRateUnchangedAndAlone)
{
    for (const auto& conversion : conversions)
    {
        for (const auto fraction : { 0.01, 0.3, 0.6, 0.8, 0.9 })
        {
            const auto frequency = fraction * conversion.lowerHalfRate();
            const auto fit = fitTone (resampleTone (conversion, frequency), conversion.edge(), frequency, conversion.targetRate);
            // 0.01 dB allows an amplitude error of about 0.12 percent.
            EXPECT_LE (std::abs (fit.gainDb), 0.01) << conversion << ", " << frequency << " Hz";
            EXPECT_LE (fit.residualDb, -100.0) << conversion << ", " << frequency << " Hz";
        }
    }
}

TEST (BandLimitedResampler, GoingDownRemovesTonesAboveTheNewHalfRate)
{
    for (const auto& conversion : conversions)
    {
        if (conversion.targetRate >= conversion.sourceRate)
            continue;

        const auto sourceHalfRate = conversion.sourceRate / 2.0;

        for (const auto fraction : { 0.0, 0.5, 0.99 })
        {
            // Runs from the new half rate to just under the old one, so the input itself still
            // holds the tone without aliasing. From 11025 to 8000 Hz the three tones are 4000,
            // 4756.25 and 5497.375 Hz.
            const auto frequency = conversion.lowerHalfRate() + fraction * (sourceHalfRate - conversion.lowerHalfRate());
            EXPECT_LE (rmsDb (resampleTone (conversion, frequency), conversion.edge()), -100.0) << conversion << ", " << frequency << " Hz";
        }
    }
}

TEST (BandLimitedResampler, AnImpulseComesOutSymmetricAboutItsOwnTime)
{
    for (const auto& conversion : conversions)
    {
        // An input sample whose time falls on an output sample, far enough from both ends.
        const auto sourceRate = (long long) conversion.sourceRate;
        const auto targetRate = (long long) conversion.targetRate;
        if ((double) sourceRate != conversion.sourceRate || (double) targetRate != conversion.targetRate)
            continue;

        // The fewest input samples that span a whole number of output samples: 147 for 44100 to
        // 48000 Hz, which last as long as 160 output samples.
        const auto period = sourceRate / std::gcd (sourceRate, targetRate);
        // A multiple of the period more than 400 samples of the lower rate from the start. For
        // 44100 to 48000 Hz it is 147 * (1 + 400 / 147) = 441, and the centre below is then
        // exactly 480.
        const auto at = (size_t) (period * (1 + 400 * sourceRate / std::min (sourceRate, targetRate) / period));
        std::vector<float> impulse (2 * at);
        impulse[at] = 1.0f;

        const auto output = BandLimitedResampler::resample (impulse.data(), impulse.size(), conversion.sourceRate, conversion.targetRate);
        const auto centre = at * (size_t) targetRate / (size_t) sourceRate;
        const auto peak = std::max_element (output.begin(), output.end(), [] (float a, float b)
                                            { return std::abs (a) < std::abs (b); });
        EXPECT_EQ ((size_t) (peak - output.begin()), centre) << conversion;

        // The output is 2 * centre samples long, so both indices stay inside it only while edge()
        // is at most centre.
        for (size_t m = 1; m < conversion.edge(); ++m)
            ASSERT_NEAR (output[centre - m], output[centre + m], 1.0e-6) << conversion << ", " << m << " samples from the centre";

        // Each output sample keeps the per-sample scale, so the impulse's sum grows with the rate.
        const auto sum = std::accumulate (output.begin(), output.end(), 0.0);
        EXPECT_NEAR (sum, conversion.targetRate / conversion.sourceRate, 1.0e-5) << conversion;
    }
}

TEST (BandLimitedResampler, NothingToResampleGivesNothing)
{
    const std::vector<float> block (100, 0.5f);
    const auto infinity = std::numeric_limits<double>::infinity();
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    // In the last case both rates are finite and positive, but their ratio of 1e600 overflows a
    // double to infinity.
    const struct
    {
        size_t length;
        double sourceRate, targetRate;
    } cases[] = {
        { 0, 44100.0, 48000.0 },
        { 0, 48000.0, 44100.0 },
        { 100, 0.0, 48000.0 },
        { 100, 44100.0, -48000.0 },
        { 100, nan, 48000.0 },
        { 100, 44100.0, infinity },
        { 100, 1.0e-300, 1.0e300 },
    };

    for (const auto& c : cases)
        EXPECT_TRUE (BandLimitedResampler::resample (block.data(), c.length, c.sourceRate, c.targetRate).empty()) << c.length << " samples, " << c.sourceRate << " -> " << c.targetRate << " Hz";
}
