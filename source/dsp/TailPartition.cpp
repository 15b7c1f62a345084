#include "TailPartition.h"

#include <algorithm>
#include <utility>

namespace
{
// What one unit of each kind of work costs, in hundredths of a time-stamp counter tick, measured in place
// with the AVX-512 variant on blocks of 512 samples (transforms of 1024) among the products of 19 to 39
// segments, which push the transforms' tables and work area out of the first-level cache: pairing and
// unpairing the samples, merging and splitting the spectrum per point; a radix-4 butterfly of the first
// stage and of the later ones; a radix-2 butterfly; a spectral product per bin and segment; the
// overlap-add per sample. The schedule depends on these fixed figures only, never on the machine it runs
// on.
constexpr size_t pairCost = 19;
constexpr size_t unpairCost = 19;
constexpr size_t mergeCost = 68;
constexpr size_t splitCost = 94;
constexpr size_t firstStageCost = 132;
constexpr size_t laterStageCost = 164;
constexpr size_t radix2Cost = 40;
constexpr size_t productCost = 48;
constexpr size_t overlapAddCost = 24;

// A transform's slices start and end on multiples of this many units, so that the widest vectors stay whole.
constexpr size_t sliceGrain = 16;

// The products' unit: one segment on this many bins, four of the widest vectors, whose sums run side by
// side instead of waiting on each other.
constexpr size_t productBins = 64;
} // namespace

TailPartition::TailPartition (const simdkernels::KernelSet& kernelSet)
    : fft (kernelSet)
    , kernels (&kernelSet)
{
}

TailPartition::~TailPartition() = default;

void TailPartition::init (std::shared_ptr<const SegmentSpectra> newSpectra, size_t newTickLength)
{
    spectra = std::move (newSpectra);
    blockSize = spectra->getBlockSize();
    tickLength = newTickLength;
    segmentCount = spectra->getSegmentCount();

    fft.init (blockSize);
    inputSpectra.resize (spectra->getLayout().size());
    inputBlocks.resize (4 * blockSize);
    filling = inputBlocks.getData();
    transforming = filling + 2 * blockSize;
    outputBlocks.resize (2 * blockSize);
    playing = outputBlocks.getData();
    building = playing + blockSize;
    overlap.resize (blockSize);

    planTicks();
    position = 0;
    current = 0;
    ticksDone = 0;
    working = false;
}

void TailPartition::planTicks()
{
    totalCost = 0;
    for (size_t item = 0; item < itemCount(); ++item)
        totalCost += itemUnits (item) * itemUnitCost (item);

    slices.clear();
    tickStarts.assign (1, 0);
    Cursor planned;
    for (size_t tick = 0; tick < getTickCount(); ++tick)
    {
        advance (planned, tick, [this] (size_t item, size_t first, size_t last)
                 { slices.push_back ({ item, first, last }); });
        tickStarts.push_back (slices.size());
    }
}

void TailPartition::reset()
{
    blockSize = tickLength = segmentCount = current = 0;
    spectra.reset();
    inputSpectra.clear();
    inputBlocks.clear();
    outputBlocks.clear();
    overlap.clear();
    filling = transforming = playing = building = nullptr;
    fft.init (0);
    position = ticksDone = totalCost = 0;
    slices.clear();
    tickStarts.clear();
    working = false;
}

void TailPartition::keepInput (const float* input, size_t n)
{
    std::copy (input, input + n, filling + position);
}

void TailPartition::addOutput (float* output, size_t n)
{
    kernels->addBuffers (output, output, playing + position, n);
    position += n;
    if (position % tickLength != 0)
        return;

    if (working)
        runTick();
    if (position == blockSize)
        startBlock();
}

// The block just completed is transformed from its own buffer while the next one fills the other, and
// its output is built beside the one being played, so that no tick has to copy a block. The buffer that
// fills next held the last block's work, whose second half the next transform must find zero.
void TailPartition::startBlock()
{
    position = 0;
    std::swap (filling, transforming);
    std::fill (filling + blockSize, filling + 2 * blockSize, 0.0f);
    std::swap (playing, building);
    current = current > 0 ? current - 1 : segmentCount - 1;
    working = true;
    ticksDone = 0;
}

void TailPartition::runTick()
{
    for (size_t i = tickStarts[ticksDone]; i < tickStarts[ticksDone + 1]; ++i)
        runSlice (slices[i].item, slices[i].first, slices[i].last);
    ++ticksDone;
    working = ticksDone < getTickCount();
}

size_t TailPartition::tickCost (size_t tick) const
{
    if (tick >= getTickCount())
        return 0;
    size_t cost = 0;
    for (size_t i = tickStarts[tick]; i < tickStarts[tick + 1]; ++i)
        cost += (slices[i].last - slices[i].first) * itemUnitCost (slices[i].item);
    return cost;
}

// Runs the line of work on from the cursor until its cost comes nearest to the tick's share of the whole,
// cutting an item on a multiple of its grain; the last tick runs what is left.
template <typename Visit>
void TailPartition::advance (Cursor& at, size_t tick, Visit&& visit) const
{
    const size_t ticks = getTickCount();
    const bool last = tick + 1 >= ticks;
    const size_t target = totalCost * (tick + 1) / ticks;
    while (at.item < itemCount())
    {
        const size_t units = itemUnits (at.item);
        const size_t unitCost = itemUnitCost (at.item);
        size_t end = units;
        if (! last)
        {
            if (at.cost >= target)
                return;
            const size_t grain = at.item == fft.passCount() ? 1 : sliceGrain;
            const size_t wanted = at.unit + (target - at.cost + unitCost / 2) / unitCost;
            end = std::min (units, (wanted + grain / 2) / grain * grain);
        }
        if (end > at.unit)
        {
            visit (at.item, at.unit, end);
            at.cost += (end - at.unit) * unitCost;
        }
        if (end < units)
        {
            at.unit = std::max (at.unit, end);
            return;
        }
        ++at.item;
        at.unit = 0;
    }
}

// The items in order: the forward transform's passes, the products, the inverse transform's passes, the
// overlap-add.
size_t TailPartition::itemUnits (size_t item) const
{
    const size_t passes = fft.passCount();
    if (item < passes)
        return fft.passUnits (item);
    if (item == passes)
        return segmentCount * productParts();
    if (item <= 2 * passes)
        return fft.passUnits (item - passes - 1);
    return blockSize;
}

size_t TailPartition::itemUnitCost (size_t item) const
{
    const size_t passes = fft.passCount();
    if (item == passes)
        return blockSize / productParts() * productCost;
    if (item > 2 * passes)
        return overlapAddCost;

    const bool inverse = item > passes;
    const size_t pass = inverse ? item - passes - 1 : item;
    if (pass == 0)
        return inverse ? mergeCost : pairCost;
    if (pass + 1 == passes)
        return inverse ? unpairCost : splitCost;
    if (fft.passUnits (pass) == blockSize / 2)
        return radix2Cost;
    return pass == 1 ? firstStageCost : laterStageCost;
}

void TailPartition::runSlice (size_t item, size_t first, size_t last)
{
    const size_t passes = fft.passCount();
    if (item < passes)
    {
        fft.forwardSlice (transforming, transforming, { item, first, last });
    }
    else if (item == passes)
    {
        accumulateProducts (first, last);
    }
    else if (item <= 2 * passes)
    {
        fft.inverseSlice (transforming, transforming + blockSize, transforming, { item - passes - 1, first, last });
    }
    else
        overlapAdd (first, last);
}

size_t TailPartition::rangeBins (size_t partition)
{
    return std::min (partition, productBins);
}

size_t TailPartition::productParts() const
{
    return blockSize / rangeBins (blockSize);
}

// The products' units run part by part, each part segment by segment, so every bin adds its segments in
// their order however the units are sliced, and a slice's units of one part go through its segments in one
// run, which keeps the part's sums in registers across them. A part's first unit moves its range of the
// block just transformed into the ring, where the expired block's range was, and starts the range's sums
// from zero in its place.
void TailPartition::accumulateProducts (size_t first, size_t last)
{
    const size_t partBins = rangeBins (blockSize);
    for (size_t unit = first; unit < last;)
    {
        const size_t part = unit / segmentCount;
        const size_t end = std::min (last, (part + 1) * segmentCount);
        if (unit % segmentCount == 0)
            startRange (part * partBins);
        accumulateSegments (unit % segmentCount, end - unit, part * partBins, partBins);
        unit = end;
    }
}

void TailPartition::startRange (size_t firstBin)
{
    spectra->getLayout().place (transforming, inputSpectra.getData(), current, firstBin);
    const size_t bins = rangeBins (blockSize);
    std::fill (transforming + firstBin, transforming + firstBin + bins, 0.0f);
    std::fill (transforming + blockSize + firstBin, transforming + blockSize + firstBin + bins, 0.0f);
}

// Segment i meets the block i blocks older than the one just completed, at ring position
// (current + i) mod segmentCount: contiguous runs before and after the ring wraps. Bin 0 holds DC and
// Nyquist.
void TailPartition::accumulateSegments (size_t firstSegment, size_t count, size_t firstBin, size_t bins)
{
    const auto run = firstBin == 0 ? kernels->accumulatePackedProducts : kernels->accumulateProducts;
    const auto& layout = spectra->getLayout();
    const size_t stride = layout.stride();
    float* re = transforming + firstBin;
    float* im = transforming + blockSize + firstBin;
    const size_t ringStart = (current + firstSegment) % segmentCount;
    const size_t beforeWrap = std::min (count, segmentCount - ringStart);
    const float* h = spectra->at (firstSegment, firstBin);
    const float* x = inputSpectra.getData() + layout.offset (ringStart, firstBin);
    run ({ re, im, h, h + bins, x, x + bins, bins, beforeWrap, stride, stride });
    if (beforeWrap < count)
    {
        h = spectra->at (firstSegment + beforeWrap, firstBin);
        x = inputSpectra.getData() + layout.offset (0, firstBin);
        run ({ re, im, h, h + bins, x, x + bins, bins, count - beforeWrap, stride, stride });
    }
}

void TailPartition::overlapAdd (size_t first, size_t last)
{
    const float* result = transforming;
    kernels->addBuffers (building + first, result + first, overlap.getData() + first, last - first);
    std::copy (result + blockSize + first, result + blockSize + last, overlap.getData() + first);
}
