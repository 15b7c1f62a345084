#include "SimdKernels.h"
#include "SpectrumArithmetic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace
{
// The caller's generator advances with each call, so successive buffers differ, and adding or
// reordering calls changes the data that later cases see.
std::vector<float> noise (size_t n, std::mt19937& rng)
{
    std::uniform_real_distribution<float> dist (-2.0f, 2.0f);
    std::vector<float> x (n);
    for (auto& v : x)
        v = dist (rng);
    return x;
}

// The documented arithmetic, one rounding per operation; volatile keeps the compiler from fusing or
// reordering anything.
void referenceAccumulate (float& re, float& im, float ar, float ai, float br, float bi)
{
    volatile float p1 = ar * br, p2 = ai * bi, p3 = ar * bi, p4 = ai * br;
    volatile float d = p1 - p2, s = p3 + p4;
    re = d + re;
    im = s + im;
}

// Comparing memory is stricter than ==: 0.0f and -0.0f count as different. The empty case is
// settled first because data() of an empty vector may be null, which memcmp must not be given.
bool sameBits (const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp (a.data(), b.data(), a.size() * sizeof (float)) == 0);
}

// count spectra of len bins, each spectrum's real parts followed by its imaginary parts.
struct SpectrumStack
{
    // With len 8 and count 5 the stride is 16 and 80 floats are made; spectrum 2 has its real
    // parts at 32 and its imaginary parts at 40.
    SpectrumStack (size_t len, size_t count, std::mt19937& rng)
        : stride (2 * len)
        , values (noise (stride * std::max<size_t> (count, 1), rng)) // never empty: pointers into it are formed even for count 0
    {
    }

    // Must stay declared above values, whose initialiser reads it: members are initialised in
    // declaration order.
    size_t stride;
    std::vector<float> values;
};
} // namespace

TEST (SpectrumArithmetic, MultiplyAccumulateRoundsEachOperation)
{
    std::mt19937 rng (1);
    // 0 to 41 takes in the empty case and each possible remainder after vectors of 4, 8 or 16
    // floats.
    for (size_t len = 0; len <= 41; ++len)
    {
        const auto reA = noise (len, rng), imA = noise (len, rng), reB = noise (len, rng), imB = noise (len, rng);
        auto re = noise (len, rng), im = noise (len, rng);
        auto expectedRe = re, expectedIm = im;
        for (size_t i = 0; i < len; ++i)
            referenceAccumulate (expectedRe[i], expectedIm[i], reA[i], imA[i], reB[i], imB[i]);

        multiplyAccumulate (re.data(), im.data(), reA.data(), imA.data(), reB.data(), imB.data(), len);
        EXPECT_TRUE (sameBits (re, expectedRe) && sameBits (im, expectedIm)) << "len " << len;
    }
}

TEST (SpectrumArithmetic, SpectrumFormUsesTheResultsBinCount)
{
    ComplexSpectrum result (9), a (9), b (9);
    for (size_t i = 0; i < 9; ++i)
    {
        a.real()[i] = static_cast<float> (i);
        a.imag()[i] = 1.0f;
        b.real()[i] = 2.0f;
        b.imag()[i] = -1.0f;
        result.real()[i] = 0.5f;
    }
    multiplyAccumulate (result, a, b);
    for (size_t i = 0; i < 9; ++i)
    {
        const float x = static_cast<float> (i);
        // Bin 3 multiplies 3 + i by 2 - i, giving 7 - i; the 0.5 already there makes the real part
        // 7.5. These values are exact in float, so equality holds.
        EXPECT_EQ (result.real()[i], (2.0f * x + 1.0f) + 0.5f) << "bin " << i;
        EXPECT_EQ (result.imag()[i], 2.0f - x) << "bin " << i;
    }
}

TEST (SpectrumArithmetic, AddBuffersIncludingInPlace)
{
    std::mt19937 rng (2);
    for (size_t len = 0; len <= 21; ++len)
    {
        const auto a = noise (len, rng), b = noise (len, rng);
        // -999 lies outside any sum of two noise samples, so an element left unwritten shows.
        std::vector<float> expected (len), out (len, -999.0f);
        for (size_t i = 0; i < len; ++i)
            expected[i] = a[i] + b[i];
        addBuffers (out.data(), a.data(), b.data(), len);
        EXPECT_TRUE (sameBits (out, expected)) << "len " << len;

        auto inPlace = a;
        addBuffers (inPlace.data(), inPlace.data(), b.data(), len);
        EXPECT_TRUE (sameBits (inPlace, expected)) << "in place, len " << len;
    }
}

// The convolver's kernel keeps its sums in registers across segments; each element must still receive
// the products one after the other, in segment order, exactly as repeated multiplyAccumulate calls do. In
// the packed form bin 0 holds DC (in re) and Nyquist (in im), both real, multiplied as reals.
TEST (SpectrumArithmetic, AccumulationOverManySegmentsKeepsTheOrder)
{
    std::mt19937 rng (3);
    for (const auto& variant : simdkernels::availableKernels())
    {
        for (bool packed : { false, true })
        {
            for (size_t len : { 1u, 7u, 8u, 64u, 65u, 72u, 100u })
            {
                for (size_t count : { 0u, 1u, 2u, 5u, 73u })
                {
                    const SpectrumStack a (len, count, rng), b (len, count, rng);
                    auto re = noise (len, rng), im = noise (len, rng);
                    auto expectedRe = re, expectedIm = im;
                    for (size_t s = 0; s < count; ++s)
                    {
                        const float* sa = a.values.data() + s * a.stride;
                        const float* sb = b.values.data() + s * b.stride;
                        for (size_t i = packed ? 1 : 0; i < len; ++i)
                            referenceAccumulate (expectedRe[i], expectedIm[i], sa[i], sa[len + i], sb[i], sb[len + i]);
                        if (packed)
                        {
                            float ignored = 0.0f;
                            referenceAccumulate (expectedRe[0], ignored, sa[0], 0.0f, sb[0], 0.0f);
                            referenceAccumulate (expectedIm[0], ignored, sa[len], 0.0f, sb[len], 0.0f);
                        }
                    }

                    const simdkernels::ProductRun run { re.data(), im.data(), a.values.data(), a.values.data() + len, b.values.data(), b.values.data() + len, len, count, a.stride, b.stride };
                    (packed ? variant.kernels->accumulatePackedProducts : variant.kernels->accumulateProducts) (run);
                    EXPECT_TRUE (sameBits (re, expectedRe) && sameBits (im, expectedIm)) << "len " << len << ", count " << count << ", " << variant.name << (packed ? ", packed" : "");
                }
            }
        }
    }
}
