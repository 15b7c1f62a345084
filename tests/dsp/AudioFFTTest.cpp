#include "AllocationCounter.h"
#include "AudioFFT.h"
#include "OouraFFT.h"
#include "SimdKernels.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using testsignals::noise;

namespace
{
constexpr double pi = 3.14159265358979323846;

struct Spectrum
{
    // Real input of n samples has n / 2 + 1 distinct bins, so 8 samples need 5. The -999 fill
    // makes a bin that was never written stand out in a comparison.
    explicit Spectrum (size_t n)
        : re (n / 2 + 1, -999.0f)
        , im (n / 2 + 1, -999.0f)
    {
    }

    std::vector<float> re, im;
};

// Sums the definition directly in double precision. Reducing j * k modulo n keeps the angle within
// one turn, so large products cost no accuracy: for n = 8, j = 3 and k = 4, 12 becomes 4 and the
// angle is -pi.
std::vector<std::complex<double>> naiveDft (const std::vector<float>& x)
{
    const size_t n = x.size();
    std::vector<std::complex<double>> result (n / 2 + 1);
    for (size_t k = 0; k <= n / 2; ++k)
        for (size_t j = 0; j < n; ++j)
            result[k] += static_cast<double> (x[j]) * std::polar (1.0, -2.0 * pi * static_cast<double> ((j * k) % n) / static_cast<double> (n));
    return result;
}

Spectrum forward (audiofft::AudioFFT& fft, const std::vector<float>& x)
{
    Spectrum s (x.size());
    fft.fft (x.data(), s.re.data(), s.im.data());
    return s;
}

std::vector<float> inverse (audiofft::AudioFFT& fft, const Spectrum& s)
{
    std::vector<float> x ((s.re.size() - 1) * 2, -999.0f);
    fft.ifft (x.data(), s.re.data(), s.im.data());
    return x;
}

// Both ends are included: 2 to 4096 gives 12 sizes. A start of 0 would loop forever, since
// doubling leaves it at 0.
std::vector<size_t> powersOfTwo (size_t from, size_t to)
{
    std::vector<size_t> sizes;
    for (size_t n = from; n <= to; n *= 2)
        sizes.push_back (n);
    return sizes;
}

bool sameBits (const std::vector<float>& a, const std::vector<float>& b)
{
    // Comparing bytes is stricter than == on floats, as it tells 0 from -0. The empty check keeps
    // null pointers away from memcmp.
    return a.size() == b.size() && (a.empty() || std::memcmp (a.data(), b.data(), a.size() * sizeof (float)) == 0);
}

double rms (const std::vector<float>& x)
{
    double sum = 0.0;
    for (float v : x)
        sum += static_cast<double> (v) * static_cast<double> (v);
    return std::sqrt (sum / static_cast<double> (x.size()));
}

// Every test runs in both precisions; where their exactness differs, the test says so.
class AudioFFTTest : public ::testing::TestWithParam<audiofft::Arithmetic>
{
protected:
    bool inDouble() const { return GetParam() == audiofft::Arithmetic::doublePrecision; }
};

INSTANTIATE_TEST_SUITE_P (Arithmetic, AudioFFTTest, ::testing::Values (audiofft::Arithmetic::doublePrecision, audiofft::Arithmetic::singlePrecision), [] (const auto& param)
                          { return param.param == audiofft::Arithmetic::doublePrecision ? std::string ("Double") : std::string ("Single"); });
} // namespace

// In double precision each bin must be the exact DFT rounded once to float: a relative error of 2^-24 per
// component, plus a little room for the arithmetic inside. In single precision every stage adds rounding
// errors of the size of the spectrum's typical bin, sqrt (N) times the signal's RMS: a few of 2^-24 per
// stage.
TEST_P (AudioFFTTest, MatchesNaiveDftForEveryPowerOfTwo)
{
    for (size_t n : powersOfTwo (2, 4096))
    {
        audiofft::AudioFFT fft (GetParam());
        fft.init (n);
        const auto x = noise (n, static_cast<unsigned> (n));
        const auto s = forward (fft, x);
        const auto reference = naiveDft (x);
        const double typicalBin = std::sqrt (static_cast<double> (n)) * rms (x);
        // At n = 4096 the slack is about 4.1e-9 in double precision, and 1.5e-7 * 13, about 2e-6,
        // of a typical bin in single.
        const double slack = inDouble() ? 1e-12 * static_cast<double> (n) : 1.5e-7 * std::log2 (static_cast<double> (2 * n)) * typicalBin;
        for (size_t k = 0; k <= n / 2; ++k)
        {
            // The factor 6e-8 is just above 2^-24, about 5.96e-8, which bounds the relative error
            // of one rounding to float.
            ASSERT_NEAR (s.re[k], reference[k].real(), 6e-8 * std::abs (reference[k].real()) + slack) << "N = " << n << ", bin " << k;
            ASSERT_NEAR (s.im[k], reference[k].imag(), 6e-8 * std::abs (reference[k].imag()) + slack) << "N = " << n << ", bin " << k;
        }
        // With real input these two bins are sums of real terms, so zero is demanded without a
        // tolerance.
        EXPECT_EQ (s.im[0], 0.0f) << "N = " << n;
        EXPECT_EQ (s.im[n / 2], 0.0f) << "N = " << n;
    }
}

TEST_P (AudioFFTTest, InverseOfForwardReturnsTheInput)
{
    for (size_t n : powersOfTwo (2, 4096))
    {
        audiofft::AudioFFT fft (GetParam());
        fft.init (n);
        const auto x = noise (n, 1000u + static_cast<unsigned> (n));
        const auto y = inverse (fft, forward (fft, x));
        const double tolerance = inDouble() ? 5e-7 : 3e-7 * std::log2 (static_cast<double> (2 * n)) * rms (x);
        for (size_t j = 0; j < n; ++j)
            ASSERT_NEAR (y[j], x[j], tolerance) << "N = " << n << ", sample " << j;
    }
}

TEST_P (AudioFFTTest, AnalyticCases)
{
    struct Case
    {
        const char* name;
        std::vector<float> input;
        std::vector<std::complex<double>> expected;
    };

    const double r = std::sqrt (0.5);
    // The forward transform is unscaled, hence 8 for the constant. An impulse delayed by one
    // sample gives exp (-2 pi i k / 8), so bin 1 is r - ri; for 1, 2, 3, 4 bin 1 is 1 - 2i - 3 +
    // 4i = -2 + 2i.
    const std::vector<Case> cases {
        { "impulse", { 1, 0, 0, 0, 0, 0, 0, 0 }, { 1, 1, 1, 1, 1 } },
        { "constant", { 1, 1, 1, 1, 1, 1, 1, 1 }, { 8, 0, 0, 0, 0 } },
        { "alternating", { 1, -1, 1, -1, 1, -1, 1, -1 }, { 0, 0, 0, 0, 8 } },
        { "shifted impulse", { 0, 1, 0, 0, 0, 0, 0, 0 }, { 1, { r, -r }, { 0, -1 }, { -r, -r }, -1 } },
        { "N = 2", { 3, 5 }, { 8, -2 } },
        { "N = 4", { 1, 2, 3, 4 }, { 10, { -2, 2 }, -2 } },
    };

    for (const auto& c : cases)
    {
        audiofft::AudioFFT fft (GetParam());
        fft.init (c.input.size());
        const auto s = forward (fft, c.input);
        for (size_t k = 0; k < c.expected.size(); ++k)
        {
            EXPECT_NEAR (s.re[k], c.expected[k].real(), 1e-6) << c.name << ", bin " << k;
            EXPECT_NEAR (s.im[k], c.expected[k].imag(), 1e-6) << c.name << ", bin " << k;
        }
        EXPECT_EQ (s.im[0], 0.0f) << c.name;
        EXPECT_EQ (s.im.back(), 0.0f) << c.name;

        const auto back = inverse (fft, s);
        for (size_t j = 0; j < c.input.size(); ++j)
            EXPECT_NEAR (back[j], c.input[j], 1e-6) << c.name << ", sample " << j;
    }
}

TEST_P (AudioFFTTest, InverseIgnoresImaginaryPartsOfDcAndNyquist)
{
    for (size_t n : powersOfTwo (2, 256))
    {
        audiofft::AudioFFT fft (GetParam());
        fft.init (n);
        auto s = forward (fft, noise (n, 7u));
        const auto clean = inverse (fft, s);
        // Changed only after the reference inverse was taken, so any use of these two values shows
        // up as a differing bit.
        s.im[0] = 123.0f;
        s.im[n / 2] = -7.5f;
        EXPECT_TRUE (sameBits (inverse (fft, s), clean)) << "N = " << n;
    }
}

TEST_P (AudioFFTTest, RepeatedInitKeepsItsTables)
{
    audiofft::AudioFFT fft (GetParam());
    fft.init (128);
    const auto x = noise (128, 3u);
    const auto first = forward (fft, x);
    {
        // The counter lives in its own block so that it sees the repeated init and not the forward
        // calls around it, whose result vectors allocate.
        AllocationCounter counter;
        fft.init (128);
        EXPECT_EQ (counter.getCount(), 0u);
    }
    EXPECT_TRUE (sameBits (forward (fft, x).re, first.re));

    // Size 0 makes the transform drop its tables, so the next init has to allocate. That also
    // shows the counter would have noticed an allocation in the check above.
    fft.init (0);
    {
        AllocationCounter counter;
        fft.init (128);
        EXPECT_GT (counter.getCount(), 0u);
    }
    const auto rebuilt = forward (fft, x);
    EXPECT_TRUE (sameBits (rebuilt.re, first.re) && sameBits (rebuilt.im, first.im));
}

TEST_P (AudioFFTTest, TransformsNeverAllocate)
{
    audiofft::AudioFFT fft (GetParam());
    fft.init (128);
    const auto x = noise (128, 4u);
    // Outputs are made before the counter starts, and the forward and inverse helpers are avoided
    // because their result vectors would be counted.
    Spectrum s (128);
    std::vector<float> y (128);
    AllocationCounter counter;
    fft.fft (x.data(), s.re.data(), s.im.data());
    fft.ifft (y.data(), s.re.data(), s.im.data());
    EXPECT_EQ (counter.getCount(), 0u);
}

// Noise, and noise with negative zeros and an infinity in the first butterfly of the first stage: a
// butterfly multiplied by 1 + 0i where another path leaves it alone turns those into other zeros and NaN.
std::vector<std::vector<float>> variantInputs (size_t n)
{
    auto special = noise (n, 12u);
    for (size_t i = 0; i < n; i += 3)
        special[i] = -0.0f;
    special[std::min (n / 2 + 1, n - 1)] = std::numeric_limits<float>::infinity();
    return { noise (n, 11u), special };
}

// The vector forms split the work differently but must perform the same operations on every element as
// the portable form.
template <typename Value>
void expectVariantsAgreeBitForBit()
{
    for (const auto& form : simdkernels::availableKernels())
    {
        for (size_t n : powersOfTwo (2, 4096))
            for (const auto& x : variantInputs (n))
            {
                audiofft::details::OouraFFT<Value> baseline (simdkernels::portableKernels());
                audiofft::details::OouraFFT<Value> variant (*form.kernels);
                baseline.init (n);
                variant.init (n);
                Spectrum a (n), b (n);
                baseline.fft (x.data(), a.re.data(), a.im.data());
                variant.fft (x.data(), b.re.data(), b.im.data());
                EXPECT_TRUE (sameBits (a.re, b.re) && sameBits (a.im, b.im)) << "forward, N = " << n << ", " << sizeof (Value) << "-byte arithmetic, " << form.name;

                std::vector<float> ya (n), yb (n);
                baseline.ifft (ya.data(), a.re.data(), a.im.data());
                variant.ifft (yb.data(), a.re.data(), a.im.data());
                EXPECT_TRUE (sameBits (ya, yb)) << "inverse, N = " << n << ", " << sizeof (Value) << "-byte arithmetic, " << form.name;
            }
    }
}

TEST (AudioFFT, InstructionSetVariantsAgreeBitForBit)
{
    expectVariantsAgreeBitForBit<double>();
    expectVariantsAgreeBitForBit<float>();
}
