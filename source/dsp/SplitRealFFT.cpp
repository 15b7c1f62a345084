#include "SplitRealFFT.h"

#include <cassert>
#include <algorithm>
#include <cmath>

namespace
{
constexpr double twoPi = 6.283185307179586476925286766559;

size_t log2Of (size_t powerOfTwo)
{
    size_t log = 0;
    while ((size_t { 1 } << log) < powerOfTwo)
        ++log;
    return log;
}
} // namespace

SplitRealFFT::SplitRealFFT() = default;

SplitRealFFT::~SplitRealFFT() = default;

void SplitRealFFT::init (size_t newSize, size_t leafSize)
{
    assert (newSize == 0 || (newSize >= 2 && (newSize & (newSize - 1)) == 0));
    assert (leafSize >= 4 && (leafSize & (leafSize - 1)) == 0);
    size = newSize;
    leafLength = size < leafSize ? size : leafSize;
    depth = size == 0 ? 0 : log2Of (size / leafLength);
    assert (depth <= maxDepth);
    leaves = size == 0 ? 0 : size_t { 1 } << depth;
    leafBins = leafLength / 2 + 1;
    stepCount = leaves * (depth + 1);
    leafCost = leafLength * log2Of (leafLength);

    for (size_t level = 0; level <= maxDepth; ++level)
        levels[level].resize (level <= depth && size > 0 ? (size >> (level + 1)) * (size_t { 1 } << level) + (size_t { 1 } << level) : 0);

    fillTwiddles();
    leafSignal.resize (leafLength);
    fft.init (leafLength);
}

// Level l joins spectra of n = N / 2^l points and turns by exp (-2 pi i k / n), k <= n/2: one contiguous
// table per level, rounded to float once.
void SplitRealFFT::fillTwiddles()
{
    const size_t tableSize = size == 0 ? 0 : size + depth;
    cosines.resize (tableSize);
    sines.resize (tableSize);
    for (size_t level = 0; level < depth; ++level)
    {
        const size_t points = size >> level;
        for (size_t k = 0; k <= points / 2; ++k)
        {
            const double angle = twoPi * static_cast<double> (k) / static_cast<double> (points);
            // Exact at a quarter and half turn, so that Nyquist's imaginary part comes out exactly zero.
            const bool quarterTurn = 4 * k == points, halfTurn = 2 * k == points;
            cosines.getData()[twiddleOffset (level) + k] = quarterTurn ? 0.0f : (halfTurn ? -1.0f : static_cast<float> (std::cos (angle)));
            sines.getData()[twiddleOffset (level) + k] = quarterTurn ? 1.0f : (halfTurn ? 0.0f : static_cast<float> (std::sin (angle)));
        }
    }
}

size_t SplitRealFFT::twiddleOffset (size_t level) const
{
    return size - (size >> level) + level;
}

// The spectrum at level l with residue r belongs to the samples r, r + 2^l, r + 2 * 2^l, ...; its even
// samples are residue r one level down, its odd samples residue r + 2^l.
SplitRealFFT::Piece SplitRealFFT::pieceOf (size_t level, size_t part, size_t binsPerPiece, size_t lastBin)
{
    const size_t piecesPerSpectrum = leaves >> level;
    const size_t residue = part / piecesPerSpectrum;
    const size_t piece = part % piecesPerSpectrum;
    const size_t bins = (size >> (level + 1)) + 1;
    const size_t halfBins = (size >> (level + 2)) + 1;

    ComplexSpectrum& lower = levels[level + 1];
    const size_t even = residue * halfBins;
    const size_t odd = (residue + (size_t { 1 } << level)) * halfBins;
    return { level,
             piece * binsPerPiece,
             piece + 1 == piecesPerSpectrum ? lastBin + 1 : (piece + 1) * binsPerPiece,
             levels[level].real() + residue * bins,
             levels[level].imag() + residue * bins,
             lower.real() + even,
             lower.imag() + even,
             lower.real() + odd,
             lower.imag() + odd };
}

// The joining passes are plain loops over leafLength / 2 bins, with twiddles.
size_t SplitRealFFT::getForwardStepCost (size_t step) const
{
    return step < leaves ? leafCost : 2 * leafLength;
}

size_t SplitRealFFT::getInverseStepCost (size_t step) const
{
    return step < depth * leaves ? leafLength : leafCost;
}

void SplitRealFFT::forwardStep (size_t step, const float* data)
{
    if (step < leaves)
    {
        float* signal = leafSignal.getData();
        for (size_t m = 0; m < leafLength; ++m)
            signal[m] = data[m * leaves + step];
        fft.fft (signal, leafReal (step), leafImag (step));
        return;
    }
    const size_t pass = (step - leaves) / leaves;
    const size_t level = depth - 1 - pass;
    joinPiece (pieceOf (level, (step - leaves) % leaves, leafLength / 2, size >> (level + 1)));
}

// X[k] = E[k] + exp (-2 pi i k / n) O[k] for k <= n/2, where E and O have n/4 + 1 bins and
// E[k] = conj (E[n/2 - k]) above n/4. Two plain loops, so that the compiler vectorises both.
void SplitRealFFT::joinPiece (const Piece& p)
{
    const size_t quarter = size >> (p.level + 2);
    const float* c = twiddleCos (p.level);
    const float* s = twiddleSin (p.level);
    const size_t directEnd = std::min (p.end, quarter + 1);
    for (size_t k = p.first; k < directEnd; ++k)
    {
        const float orr = p.oddRe[k], oi = p.oddIm[k];
        p.re[k] = p.evenRe[k] + (c[k] * orr + s[k] * oi);
        p.im[k] = p.evenIm[k] + (c[k] * oi - s[k] * orr);
    }
    for (size_t k = std::max (p.first, quarter + 1); k < p.end; ++k)
    {
        const size_t j = 2 * quarter - k;
        const float orr = p.oddRe[j], oi = p.oddIm[j];
        p.re[k] = p.evenRe[j] + (c[k] * orr - s[k] * oi);
        p.im[k] = -p.evenIm[j] - (c[k] * oi + s[k] * orr);
    }
}

void SplitRealFFT::inverseStep (size_t step, float* data)
{
    if (step < depth * leaves)
    {
        const size_t level = step / leaves;
        splitPiece (pieceOf (level, step % leaves, leafLength / 4, size >> (level + 2)));
        return;
    }
    const size_t leaf = step - depth * leaves;
    float* signal = leafSignal.getData();
    fft.ifft (signal, leafReal (leaf), leafImag (leaf));
    for (size_t m = 0; m < leafLength; ++m)
        data[m * leaves + leaf] = signal[m];
}

// E[k] = (X[k] + conj X[n/2 - k]) / 2 and O[k] = (X[k] - conj X[n/2 - k]) exp (2 pi i k / n) / 2, k <= n/4.
void SplitRealFFT::splitPiece (const Piece& p)
{
    const size_t half = size >> (p.level + 1);
    const float* c = twiddleCos (p.level);
    const float* s = twiddleSin (p.level);
    for (size_t k = p.first; k < p.end; ++k)
    {
        const float ar = p.re[k], ai = p.im[k];
        const float br = p.re[half - k], bi = p.im[half - k];
        const float dr = 0.5f * (ar - br), di = 0.5f * (ai + bi);
        p.evenRe[k] = 0.5f * (ar + br);
        p.evenIm[k] = 0.5f * (ai - bi);
        p.oddRe[k] = c[k] * dr - s[k] * di;
        p.oddIm[k] = c[k] * di + s[k] * dr;
    }
}
