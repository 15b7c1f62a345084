#include "FFTConvolver.h"
#include "ResponseSpectra.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

using namespace testsignals;

namespace
{
constexpr size_t convolverCount = 8;
constexpr size_t signalLength = 30000;
constexpr size_t callLengths[] = { 64, 1, 441, 63, 512, 4096, 65, 7 };

bool sameBits (const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && std::memcmp (a.data(), b.data(), a.size() * sizeof (float)) == 0;
}

// Convolver k plays input k in calls whose lengths follow the list from its own place in it.
size_t callLength (size_t convolver, size_t call)
{
    return callLengths[(convolver + call) % std::size (callLengths)];
}

struct Stream
{
    std::vector<float> input;
    std::vector<float> output;
    size_t done = 0;
    size_t calls = 0;

    explicit Stream (unsigned seed)
        : input (noise (signalLength, seed)), output (signalLength) {}

    bool finished() const { return done == input.size(); }

    void playCall (FFTConvolver& convolver, size_t index)
    {
        const auto n = std::min (callLength (index, calls++), input.size() - done);
        convolver.process (input.data() + done, output.data() + done, n);
        done += n;
    }
};
} // namespace

// Played in turn, a call each, as a host's thread plays instances: if playing one changed anything the
// others read, their outputs would differ from those of convolvers with spectra of their own.
TEST (ResponseSpectra, ConvolversSharingOneCopyPlayAsIfEachHadItsOwn)
{
    for (size_t irLength : { 1000u, 4735u, 20614u })
    {
        const auto ir = noise (irLength, 3u);
        const auto shared = ResponseSpectra::make (64, ir.data(), ir.size());
        std::vector<std::unique_ptr<FFTConvolver>> convolvers;
        std::vector<Stream> streams;

        for (size_t k = 0; k < convolverCount; ++k)
        {
            convolvers.push_back (std::make_unique<FFTConvolver>());
            convolvers.back()->init (shared);
            streams.emplace_back (10u + (unsigned) k);
        }

        while (! std::all_of (streams.begin(), streams.end(), [] (const Stream& s)
                              { return s.finished(); }))
            for (size_t k = 0; k < convolverCount; ++k)
                if (! streams[k].finished())
                    streams[k].playCall (*convolvers[k], k);

        for (size_t k = 0; k < convolverCount; ++k)
        {
            FFTConvolver alone;
            alone.init (64, ir.data(), ir.size());
            Stream own (10u + (unsigned) k);

            while (! own.finished())
                own.playCall (alone, k);

            EXPECT_EQ (convolvers[k]->getSpectra(), shared.get());
            EXPECT_TRUE (sameBits (streams[k].output, own.output)) << "response length " << irLength << ", convolver " << k;
        }
    }
}

TEST (ResponseSpectra, TheLastConvolverToLetGoFreesThem)
{
    const auto ir = noise (20614, 4u);
    auto spectra = ResponseSpectra::make (64, ir.data(), ir.size());
    const std::weak_ptr<const ResponseSpectra> watch = spectra;
    auto first = std::make_unique<FFTConvolver>();
    FFTConvolver second;
    first->init (spectra);
    second.init (std::move (spectra));

    first.reset();
    EXPECT_FALSE (watch.expired());
    second.init (64, ir.data(), ir.size());
    EXPECT_TRUE (watch.expired());
}

// How a response is partitioned: uniformly below 64 segments of the partition, and from there on a head of
// 16 segments and a tail of eight times the partition.
TEST (ResponseSpectra, PartitionsByLength)
{
    struct Case
    {
        size_t blockSize, length, segments, headSegments, tailSegments, tailBlock;
    };

    const Case cases[] = {
        { 64, 0, 0, 0, 0, 0 },
        { 64, 1, 1, 1, 0, 0 },
        { 64, 63 * 64, 63, 63, 0, 0 },
        { 64, 64 * 64, 64, 16, 6, 512 },
        { 64, 20614, 323, 16, 39, 512 },
        { 33, 3000, 47, 47, 0, 0 },
        { 33, 4735, 74, 16, 8, 512 },
        { 1, 100, 100, 16, 11, 8 },
    };

    for (const auto& c : cases)
    {
        std::vector<float> ir (c.length, 0.5f);
        const auto spectra = ResponseSpectra::make (c.blockSize, ir.data(), ir.size());
        EXPECT_EQ (spectra->getLength(), c.length);
        EXPECT_EQ (spectra->getSegmentCount(), c.segments) << c.length;
        EXPECT_EQ (spectra->getHead().getSegmentCount(), c.headSegments) << c.length;
        EXPECT_EQ (spectra->getTail().getSegmentCount(), c.tailSegments) << c.length;
        if (c.tailSegments > 0)
        {
            EXPECT_EQ (spectra->getTail().getBlockSize(), c.tailBlock) << c.length;
        }
    }
}
