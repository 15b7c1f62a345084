#include "BandLimitedResampler.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr auto reach = (size_t) BandLimitedResampler::reach;
constexpr auto taps = 2 * reach;

// Kernel rows per sample of the lower rate. Blending two neighbouring rows linearly errs by at most
// (2 pi cutoff / phases)^2 / 32 of a tone's amplitude, some 120 dB down; a power of two keeps the
// step from a position to its row exact.
constexpr size_t phases = 512;

// In cycles per sample of the lower rate. A Kaiser window of 2 x reach samples with this beta has a
// stop band 108 dB down and a transition band 0.027 wide; centred here, that band lies between 94 %
// and 99.7 % of the half-rate, so the passband is flat to 90 % and nothing folds back.
constexpr double cutoff = 0.485;
constexpr double beta = 11.0;
constexpr double pi = 3.14159265358979323846;

// The power series, which converges for every argument; for the window's (at most beta) its terms
// fall below the sum's last bit within 40 terms.
double besselI0 (double x)
{
    const auto quarterSquare = x * x / 4.0;
    auto term = 1.0;
    auto sum = 1.0;

    for (auto k = 1.0; term > sum * 1.0e-17; k += 1.0)
    {
        term *= quarterSquare / (k * k);
        sum += term;
    }

    return sum;
}

// The windowed sinc at u samples of the lower rate from its centre; its values one sample apart sum to
// 1 within millionths. windowScale is 1 / besselI0 (beta), which the table needs only once.
double kernel (double u, double windowScale)
{
    const auto ratio = u / (double) reach;
    const auto window = besselI0 (beta * std::sqrt (std::max (0.0, 1.0 - ratio * ratio))) * windowScale;
    const auto x = pi * 2.0 * cutoff * u;
    const auto sinc = x == 0.0 ? 1.0 : std::sin (x) / x;
    return 2.0 * cutoff * sinc * window;
}

// Row p, entry j holds the kernel at p / phases + reach - 1 - j: the weights of the taps samples around
// a point p / phases past a sample of the lower rate, the earliest first. phases + 1 rows, so that every
// row has a successor to blend with. The kernel is even, so row phases - p is row p reversed.
std::vector<double> kernelTable()
{
    std::vector<double> table ((phases + 1) * taps);
    const auto windowScale = 1.0 / besselI0 (beta);

    for (size_t p = 0; p <= phases / 2; ++p)
    {
        for (size_t j = 0; j < taps; ++j)
        {
            const auto value = kernel ((double) p / (double) phases + (double) reach - 1.0 - (double) j, windowScale);
            table[p * taps + j] = value;
            table[(phases - p) * taps + taps - 1 - j] = value;
        }
    }

    return table;
}

// Where a point lying position samples of the lower rate after its first sample meets that rate's
// grid: the first of the taps samples it reaches, counted in a block with reach samples of margin in
// front, and the two kernel rows to blend with weights 1 - alpha and alpha.
struct Placement
{
    size_t first;
    const double* row;
    double alpha;
};

Placement place (const std::vector<double>& table, double position)
{
    const auto whole = std::floor (position);
    const auto phase = (position - whole) * (double) phases;
    const auto row = (size_t) phase;
    return { (size_t) whole + 1, table.data() + row * taps, phase - (double) row };
}

// Four partial sums in a fixed order, so the additions do not wait on one another and the result does
// not depend on how the compiler arranges the loop.
double dotProduct (const double* a, const double* b)
{
    double sums[4] {};

    for (size_t j = 0; j < taps; j += 4)
        for (size_t m = 0; m < 4; ++m)
            sums[m] += a[j + m] * b[j + m];

    return (sums[0] + sums[1]) + (sums[2] + sums[3]);
}

// Up (or to the same rate): the input is on the lower rate's grid, so each output sample gathers the
// input samples around it.
std::vector<float> gather (const float* input, size_t length, double sourceRate, double targetRate, size_t outputLength)
{
    const auto table = kernelTable();
    std::vector<double> padded (length + taps);
    std::copy (input, input + length, padded.begin() + (std::ptrdiff_t) reach);
    std::vector<float> output (outputLength);

    for (size_t k = 0; k < outputLength; ++k)
    {
        const auto at = place (table, (double) k * sourceRate / targetRate);
        const auto* samples = padded.data() + at.first;
        output[k] = (float) ((1.0 - at.alpha) * dotProduct (samples, at.row) + at.alpha * dotProduct (samples, at.row + taps));
    }

    return output;
}

// Down: the output is on the lower rate's grid, so each input sample spreads over the output samples
// around it, weighted by the ratio of the rates so that a constant keeps its value.
std::vector<float> scatter (const float* input, size_t length, double sourceRate, double targetRate, size_t outputLength)
{
    const auto table = kernelTable();
    const auto scale = targetRate / sourceRate;
    std::vector<double> sums (outputLength + taps);

    for (size_t n = 0; n < length; ++n)
    {
        const auto at = place (table, (double) n * targetRate / sourceRate);
        const auto value = scale * (double) input[n];
        const auto weightA = value * (1.0 - at.alpha);
        const auto weightB = value * at.alpha;
        auto* out = sums.data() + at.first;

        for (size_t j = 0; j < taps; ++j)
            out[j] += weightA * at.row[j] + weightB * at.row[taps + j];
    }

    std::vector<float> output (outputLength);
    std::transform (sums.begin() + (std::ptrdiff_t) reach, sums.begin() + (std::ptrdiff_t) (reach + outputLength), output.begin(), [] (double sum)
                    { return (float) sum; });
    return output;
}

bool isUsableRate (double rate)
{
    return std::isfinite (rate) && rate > 0.0;
}
} // namespace

std::vector<float> BandLimitedResampler::resample (const float* input, size_t length, double sourceRate, double targetRate)
{
    if (length == 0 || ! isUsableRate (sourceRate) || ! isUsableRate (targetRate))
        return {};

    const auto count = std::ceil ((double) length * targetRate / sourceRate);

    // A count past any memory would not even convert to a size; memory running out for a smaller
    // one is the allocator's to report.
    if (! (count <= (double) std::numeric_limits<std::ptrdiff_t>::max()))
        return {};

    const auto outputLength = (size_t) count;

    if (sourceRate <= targetRate)
        return gather (input, length, sourceRate, targetRate, outputLength);

    return scatter (input, length, sourceRate, targetRate, outputLength);
}
