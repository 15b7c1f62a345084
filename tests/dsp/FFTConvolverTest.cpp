#include "AllocationCounter.h"
#include "FFTConvolver.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <vector>

using namespace testsignals;

namespace
{
// NaN fails every comparison with a number, so an output sample that process leaves unwritten
// can't pass as correct.
constexpr float sentinel = std::numeric_limits<float>::quiet_NaN();

// Noise under an exponential decay, like a room's response.
std::vector<float> decayingNoise (size_t n, unsigned seed)
{
    auto h = noise (n, seed);
    // The envelope falls from 1 to about exp (-4) = 0.018 at the end, far above the 1e-6 level at
    // which trimming starts.
    for (size_t i = 0; i < n; ++i)
        h[i] *= static_cast<float> (std::exp (-4.0 * static_cast<double> (i) / static_cast<double> (n)));
    return h;
}

// Feeds x through the convolver in calls of random lengths, in place or into a sentinel-filled output.
std::vector<float> runInCalls (FFTConvolver& convolver, const std::vector<float>& x, bool inPlace, unsigned seed)
{
    // Includes an empty call, lengths just below, at and above the block of 64, and calls that
    // span many blocks.
    static const size_t callLengths[] = { 0, 1, 7, 63, 64, 65, 100, 441, 1000, 4096 };
    std::mt19937 rng (seed);
    std::uniform_int_distribution<size_t> pick (0, std::size (callLengths) - 1);

    // In place, y starts as a copy of x and each call overwrites only its own stretch, so the
    // input still to come is intact.
    std::vector<float> y = inPlace ? x : std::vector<float> (x.size(), sentinel);
    for (size_t done = 0; done < x.size();)
    {
        // A drawn length of 0 makes no progress, and the loop simply draws again. The last call is
        // cut to what remains.
        const size_t len = std::min (callLengths[pick (rng)], x.size() - done);
        convolver.process (inPlace ? y.data() + done : x.data() + done, y.data() + done, len);
        done += len;
    }
    return y;
}

// Sends everything in one call, and expects a convolver that has processed nothing since init. The
// length must be at least 1, as x[0] is set without a check.
std::vector<float> impulseResponseOf (FFTConvolver& convolver, size_t length)
{
    std::vector<float> x (length, 0.0f);
    x[0] = 1.0f;
    std::vector<float> y (length, sentinel);
    convolver.process (x.data(), y.data(), length);
    return y;
}

// Stricter than comparing floats: 0 and -0 differ here, while NaNs with the same bits are equal.
// The test for empty keeps a possibly null data pointer away from memcmp.
bool sameBits (const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp (a.data(), b.data(), a.size() * sizeof (float)) == 0);
}
} // namespace

//==============================================================================
class ConvolverAgainstDirectForm : public testing::TestWithParam<size_t>
{
};

// 50 000 samples pass every block boundary and, for the long responses, the wrap of the input ring at
// least twice; the random call lengths split blocks everywhere.
TEST_P (ConvolverAgainstDirectForm, MatchesInEverySampleWhateverTheCallLengths)
{
    const size_t irLength = GetParam();
    const auto h = decayingNoise (irLength, 100u + static_cast<unsigned> (irLength));
    const auto x = noise (50000, 7u);
    const auto reference = directForm (x, h);
    // Relative to the output's level, so that long responses, which give a louder output, are held
    // to the same precision as short ones.
    const double tolerance = 1e-5 * rms (reference);

    for (bool inPlace : { false, true })
    {
        // A new convolver for each direction, so the second run doesn't begin with the first one's
        // history.
        FFTConvolver convolver;
        convolver.init (64, h.data(), h.size());
        const auto y = runInCalls (convolver, x, inPlace, inPlace ? 1u : 2u);
        for (size_t t = 0; t < y.size(); ++t)
            ASSERT_NEAR (y[t], reference[t], tolerance) << "response length " << irLength << (inPlace ? ", in place" : ", out of place") << ", sample " << t << " (block " << t / 64 << ", offset " << t % 64 << ")";
    }
}

// Lengths around one block of 64, then long ones that don't fill their last 64 samples: 4735 is 73
// * 64 + 63 and 20614 is 322 * 64 + 6.
INSTANTIATE_TEST_SUITE_P (ResponseLengths, ConvolverAgainstDirectForm, testing::Values<size_t> (1, 63, 64, 65, 70, 4735, 20614));

// A long response whose first part is silent or quiet: the part the short partitions hold is kept whole,
// and only the quiet end of the whole response is trimmed.
TEST (FFTConvolver, LongResponsesThatStartLateMatchToo)
{
    auto h = decayingNoise (20614, 18u);
    std::fill (h.begin(), h.begin() + 1500, 0.0f);
    // These 100 samples lie below the 1e-6 trimming level. Trimming the head's part by itself
    // would drop them, although louder samples follow later in the response.
    std::fill (h.begin() + 1500, h.begin() + 1600, 5e-7f);
    const auto x = noise (24000, 19u);
    const auto reference = directForm (x, h);
    const double tolerance = 1e-5 * rms (reference);

    FFTConvolver convolver;
    convolver.init (64, h.data(), h.size());
    // Without a tail the response wouldn't be divided between short and long partitions, and the
    // test would miss its case.
    ASSERT_GT (convolver.getTailBlockSize(), 0u);
    const auto y = runInCalls (convolver, x, true, 4u);
    for (size_t t = 0; t < y.size(); ++t)
        ASSERT_NEAR (y[t], reference[t], tolerance) << "sample " << t;
}

//==============================================================================
TEST (FFTConvolver, TrimsOnlyTheQuietTail)
{
    struct Case
    {
        const char* name;
        std::vector<float> ir;
        size_t keptLength;
    };

    // Trimming works back from the end and stops at the first sample that isn't below 1e-6 in
    // magnitude. In the NaN case the final zero goes, but NaN is not below anything, so it stays
    // and 2 samples are kept.
    const std::vector<Case> cases {
        { "inner zero kept", { 1.0f, 0.0f, 0.5f }, 3 },
        { "quiet tail dropped", { 1.0f, 0.0000005f, 0.0f }, 1 },
        { "exactly 1e-6 kept", { 1.0f, 0.0f, 1e-6f }, 3 },
        { "negative quiet tail dropped", { 1.0f, -0.0000009f }, 1 },
        { "NaN stops trimming", { 1.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f }, 2 },
        { "all quiet gives empty", { 0.0000005f, -0.0000005f }, 0 },
        { "empty", {}, 0 },
    };

    for (const auto& c : cases)
    {
        FFTConvolver convolver;
        // A partition of one sample makes the segment count equal the kept length.
        convolver.init (1, c.ir.data(), c.ir.size());
        EXPECT_EQ (convolver.getSegmentCount(), c.keptLength) << c.name;
    }

    FFTConvolver convolver;
    const std::vector<float> ir { 1.0f, 0.0f, 0.5f, 0.0000001f };
    convolver.init (64, ir.data(), ir.size());
    // Only 8 samples are asked for from a block size of 64, so this also shows that the response
    // begins at sample 0, with no block of delay.
    const auto y = impulseResponseOf (convolver, 8);
    const std::vector<float> expected { 1.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f };
    for (size_t t = 0; t < y.size(); ++t)
        EXPECT_NEAR (y[t], expected[t], 1e-7) << "sample " << t;
}

TEST (FFTConvolver, RoundsTheBlockSizeUpToAPowerOfTwo)
{
    const std::pair<size_t, size_t> cases[] = { { 0, 1 }, { 1, 1 }, { 2, 2 }, { 3, 4 }, { 63, 64 }, { 64, 64 }, { 65, 128 }, { 100, 128 }, { 4096, 4096 } };
    const auto ir = noise (300, 5u);
    const auto x = noise (1000, 6u);
    const auto reference = directForm (x, ir);
    for (const auto& [requested, expected] : cases)
    {
        FFTConvolver convolver;
        convolver.init (requested, ir.data(), ir.size());
        EXPECT_EQ (convolver.getBlockSize(), expected) << "block size " << requested;
        // The length divided by the partition size, rounded up: 300 samples make 5 segments of 64,
        // or a single one of 4096.
        EXPECT_EQ (convolver.getSegmentCount(), (ir.size() + expected - 1) / expected) << "block size " << requested;

        std::vector<float> y (x.size(), sentinel);
        convolver.process (x.data(), y.data(), y.size());
        for (size_t t = 0; t < y.size(); ++t)
            ASSERT_NEAR (y[t], reference[t], 1e-4) << "block size " << requested << ", sample " << t;
    }
}

TEST (FFTConvolver, WritesSilenceWhenEmpty)
{
    const std::vector<float> quiet { 0.0000001f, 0.0f };
    const std::vector<float> loud { 0.5f, 0.25f };
    const auto x = noise (200, 8u);

    // Three ways to have no response: never loaded, loaded and then reset, and loaded with samples
    // that are all trimmed away.
    FFTConvolver neverLoaded;
    FFTConvolver resetAfterLoad;
    resetAfterLoad.init (64, loud.data(), loud.size());
    resetAfterLoad.reset();
    FFTConvolver loadedWithQuiet;
    loadedWithQuiet.init (64, quiet.data(), quiet.size());

    for (auto* convolver : { &neverLoaded, &resetAfterLoad, &loadedWithQuiet })
    {
        // The NaN filling shows that zeros are really written, not just that the buffer was left
        // alone.
        std::vector<float> y (x.size(), sentinel);
        convolver->process (x.data(), y.data(), y.size());
        EXPECT_TRUE (std::all_of (y.begin(), y.end(), [] (float v)
                                  { return v == 0.0f; }));

        // In place the buffer holds the input, which must be replaced by silence rather than
        // passed through.
        auto inPlace = x;
        convolver->process (inPlace.data(), inPlace.data(), inPlace.size());
        EXPECT_TRUE (std::all_of (inPlace.begin(), inPlace.end(), [] (float v)
                                  { return v == 0.0f; }));
    }
}

TEST (FFTConvolver, ZeroLengthCallsChangeNothing)
{
    const auto ir = decayingNoise (200, 9u);
    const auto x = noise (500, 10u);
    FFTConvolver plain, interrupted;
    plain.init (64, ir.data(), ir.size());
    interrupted.init (64, ir.data(), ir.size());

    // Same chunks on both sides: how a block is split decides the rounding, and the comparison is exact.
    std::vector<float> expected (x.size()), y (x.size(), sentinel);
    // Chunks of 50 don't line up with blocks of 64, so the empty calls also fall in the middle of
    // a block, for example at sample 50.
    for (size_t done = 0; done < x.size(); done += 50)
    {
        plain.process (x.data() + done, expected.data() + done, 50);
        float untouched = sentinel;
        interrupted.process (x.data() + done, &untouched, 0);
        // NaN is unequal even to itself, so isnan is needed to see that the value is still there.
        EXPECT_TRUE (std::isnan (untouched));
        interrupted.process (nullptr, nullptr, 0);
        interrupted.process (x.data() + done, y.data() + done, 50);
    }
    EXPECT_TRUE (sameBits (y, expected));
}

// init resets by itself: the new response is loaded into a fresh stream, with nothing of the old one.
TEST (FFTConvolver, SecondInitReplacesTheResponseCleanly)
{
    const auto first = decayingNoise (1000, 11u);
    const auto second = decayingNoise (300, 12u);
    const auto x = noise (3000, 13u);

    FFTConvolver fresh;
    fresh.init (32, second.data(), second.size());
    std::vector<float> expected (x.size());
    fresh.process (x.data(), expected.data(), x.size());

    FFTConvolver reused;
    reused.init (64, first.data(), first.size());
    // 777 is 12 * 64 + 9, so the second init arrives 9 samples into a block, with input and
    // overlap still pending. The block size changes from 64 to 32 as well.
    std::vector<float> scratch (777);
    reused.process (x.data(), scratch.data(), scratch.size());
    reused.init (32, second.data(), second.size());
    EXPECT_EQ (reused.getSegmentCount(), fresh.getSegmentCount());

    std::vector<float> y (x.size(), sentinel);
    reused.process (x.data(), y.data(), y.size());
    EXPECT_TRUE (sameBits (y, expected));
}

TEST (FFTConvolver, ProcessNeverAllocates)
{
    for (size_t irLength : { 4735u, 20614u })
    {
        const auto ir = decayingNoise (irLength, 14u);
        FFTConvolver convolver;
        convolver.init (64, ir.data(), ir.size());
        auto x = noise (5000, 15u);

        // Created after init and the noise, whose allocations are allowed, so that it counts just
        // the process calls.
        AllocationCounter counter;
        // One pass feeds 4665 samples, 57 more than a multiple of 64, so the four passes begin at
        // offsets 0, 57, 50 and 43 within a block.
        for (int pass = 0; pass < 4; ++pass)
            for (size_t len : { 0u, 1u, 63u, 64u, 441u, 4096u })
                convolver.process (x.data(), x.data(), len);
        EXPECT_EQ (counter.getCount(), 0u) << "response length " << irLength;
    }
}

// The spectrum loops of every instruction set perform the same operations on every element as the
// portable form.
TEST (FFTConvolver, InstructionSetVariantsAgreeBitForBit)
{
    const auto& variants = simdkernels::availableKernels();

    for (size_t irLength : { 4735u, 20614u })
    {
        const auto ir = decayingNoise (irLength, 16u);
        const auto x = noise (30000, 17u);
        std::vector<std::vector<float>> outputs;
        for (const auto& variant : variants)
        {
            FFTConvolver convolver (*variant.kernels);
            convolver.init (64, ir.data(), ir.size());
            outputs.push_back (runInCalls (convolver, x, false, 3u));
        }
        for (size_t v = 1; v < outputs.size(); ++v)
            EXPECT_TRUE (sameBits (outputs[v], outputs[0])) << "response length " << irLength << ", " << variants[v].name << " differs from " << variants[0].name;
    }
}
