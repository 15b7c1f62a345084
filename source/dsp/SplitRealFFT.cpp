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

// The loops over bins are free functions: with every array restrict, which they are, the compiler
// vectorises them.
void joinDirect (float* __restrict re, float* __restrict im, const float* __restrict evenRe, const float* __restrict evenIm, const float* __restrict oddRe, const float* __restrict oddIm, const float* __restrict c, const float* __restrict s, size_t first, size_t end)
{
    for (size_t k = first; k < end; ++k)
    {
        re[k] = evenRe[k] + (c[k] * oddRe[k] + s[k] * oddIm[k]);
        im[k] = evenIm[k] + (c[k] * oddIm[k] - s[k] * oddRe[k]);
    }
}

void joinMirrored (float* __restrict re, float* __restrict im, const float* __restrict evenRe, const float* __restrict evenIm, const float* __restrict oddRe, const float* __restrict oddIm, const float* __restrict c, const float* __restrict s, size_t first, size_t end, size_t mirror)
{
    for (size_t k = first; k < end; ++k)
    {
        const size_t j = mirror - k;
        re[k] = evenRe[j] + (c[k] * oddRe[j] - s[k] * oddIm[j]);
        im[k] = -evenIm[j] - (c[k] * oddIm[j] + s[k] * oddRe[j]);
    }
}

void splitBins (const float* __restrict re, const float* __restrict im, float* __restrict evenRe, float* __restrict evenIm, float* __restrict oddRe, float* __restrict oddIm, const float* __restrict c, const float* __restrict s, size_t first, size_t end, size_t half)
{
    for (size_t k = first; k < end; ++k)
    {
        const float dr = 0.5f * (re[k] - re[half - k]), di = 0.5f * (im[k] + im[half - k]);
        evenRe[k] = 0.5f * (re[k] + re[half - k]);
        evenIm[k] = 0.5f * (im[k] - im[half - k]);
        oddRe[k] = c[k] * dr - s[k] * di;
        oddIm[k] = c[k] * di + s[k] * dr;
    }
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
// E[k] = conj (E[n/2 - k]) above n/4.
void SplitRealFFT::joinPiece (const Piece& p)
{
    const size_t quarter = size >> (p.level + 2);
    const float* c = twiddleCos (p.level);
    const float* s = twiddleSin (p.level);
    joinDirect (p.re, p.im, p.evenRe, p.evenIm, p.oddRe, p.oddIm, c, s, p.first, std::min (p.end, quarter + 1));
    joinMirrored (p.re, p.im, p.evenRe, p.evenIm, p.oddRe, p.oddIm, c, s, std::max (p.first, quarter + 1), p.end, 2 * quarter);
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
    splitBins (p.re, p.im, p.evenRe, p.evenIm, p.oddRe, p.oddIm, twiddleCos (p.level), twiddleSin (p.level), p.first, p.end, size >> (p.level + 1));
}
