#include "AudioFFT.h"
#include "PackedRealFFT.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

using testsignals::noise;

namespace
{
bool sameBits (const float* a, const float* b, size_t n)
{
    return std::memcmp (a, b, n * sizeof (float)) == 0;
}

// Cuts every pass at random multiples of 16 units, sometimes none, and runs the slices in order.
template <typename RunSlice>
void runInRandomSlices (const PackedRealFFT& fft, std::mt19937& rng, RunSlice runSlice)
{
    // Passes run strictly one after another, each complete before the next starts; only the cuts
    // within a pass are random.
    for (size_t pass = 0; pass < fft.passCount(); ++pass)
    {
        const size_t units = fft.passUnits (pass);
        std::uniform_int_distribution<size_t> pick (0, units / 16);
        for (size_t first = 0; first < units;)
        {
            // Taking at least first + 16 guarantees progress when the draw falls at or behind
            // first. With 64 units and first at 16, a draw of 1 gives the slice 16 to 32, and a
            // draw of 4 gives 16 to 64. A pass of fewer than 16 units is a single slice.
            const size_t last = std::min (units, std::max (first + 16, pick (rng) * 16));
            runSlice ({ pass, first, last });
            first = last;
        }
    }
}
} // namespace

// The packed spectrum is the single-precision split spectrum rearranged, bit for bit, and the inverse
// of it is that spectrum's inverse.
TEST (PackedRealFFT, IsTheSinglePrecisionTransformPacked)
{
    for (size_t bins : { 1u, 2u, 8u, 64u, 512u, 2048u })
    {
        const size_t n = 2 * bins;
        const auto x = noise (n, 21u);
        audiofft::AudioFFT reference (audiofft::Arithmetic::singlePrecision);
        reference.init (n);
        std::vector<float> re (bins + 1), im (bins + 1), expectedSignal (n);
        reference.fft (x.data(), re.data(), im.data());
        reference.ifft (expectedSignal.data(), re.data(), im.data());

        PackedRealFFT fft (simdkernels::activeKernels());
        fft.init (bins);
        std::vector<float> packed (n), signal (n);
        fft.forward (x.data(), packed.data());
        EXPECT_TRUE (sameBits (packed.data(), re.data(), bins)) << "real parts, " << bins << " bins";
        // The Nyquist real part takes the place of the imaginary part of bin 0, which is zero for
        // a real signal. With 8 bins, floats 0 to 7 are real parts, 8 is Nyquist and 9 to 15 are
        // the imaginary parts of bins 1 to 7.
        EXPECT_EQ (packed[bins], re[bins]) << "Nyquist, " << bins << " bins";
        EXPECT_TRUE (sameBits (packed.data() + bins + 1, im.data() + 1, bins - 1)) << "imaginary parts, " << bins << " bins";

        fft.inverse (packed.data(), packed.data() + bins, signal.data());
        EXPECT_TRUE (sameBits (signal.data(), expectedSignal.data(), n)) << "inverse, " << bins << " bins";
    }
}

// However a transform is cut into slices, and in every instruction-set variant, it gives the portable
// form's whole transform's bits, so spreading it over calls changes nothing in the output.
TEST (PackedRealFFT, SlicesGiveTheWholeTransformsBits)
{
    std::mt19937 rng (22u);
    for (const auto& variant : simdkernels::availableKernels())
    {
        for (size_t bins : { 1u, 2u, 32u, 128u, 512u, 1024u })
        {
            const size_t n = 2 * bins;
            const auto x = noise (n, 23u);
            PackedRealFFT whole (simdkernels::portableKernels());
            whole.init (bins);
            std::vector<float> expectedSpectrum (n), expectedSignal (n);
            whole.forward (x.data(), expectedSpectrum.data());
            whole.inverse (expectedSpectrum.data(), expectedSpectrum.data() + bins, expectedSignal.data());

            PackedRealFFT sliced (*variant.kernels);
            sliced.init (bins);
            for (int trial = 0; trial < 4; ++trial)
            {
                std::vector<float> spectrum (n, -999.0f), signal (n, -999.0f);
                runInRandomSlices (sliced, rng, [&] (const simdkernels::TransformSlice& slice)
                                   { sliced.forwardSlice (x.data(), spectrum.data(), slice); });
                runInRandomSlices (sliced, rng, [&] (const simdkernels::TransformSlice& slice)
                                   { sliced.inverseSlice (expectedSpectrum.data(), expectedSpectrum.data() + bins, signal.data(), slice); });
                EXPECT_TRUE (sameBits (spectrum.data(), expectedSpectrum.data(), n)) << "forward, " << bins << " bins, trial " << trial << ", " << variant.name;
                EXPECT_TRUE (sameBits (signal.data(), expectedSignal.data(), n)) << "inverse, " << bins << " bins, trial " << trial << ", " << variant.name;
            }
        }
    }
}

// Signed zeros and infinities go through the butterflies that take no twiddle unchanged in every variant,
// where a product by 1 + 0i would turn them into other zeros or NaN.
TEST (PackedRealFFT, VariantsAgreeOnSignedZerosAndInfinities)
{
    for (size_t bins : { 32u, 64u, 512u })
    {
        const size_t n = 2 * bins;
        const std::vector<float> zeros (n, -0.0f);
        auto infinite = noise (n, 24u);
        for (size_t i = 0; i < n; i += 3)
            infinite[i] = -0.0f;
        infinite[n / 2 + 1] = std::numeric_limits<float>::infinity();
        for (const auto& x : { zeros, infinite })
        {
            std::vector<float> expectedSpectrum (n), expectedSignal (n);
            PackedRealFFT reference (simdkernels::portableKernels());
            reference.init (bins);
            reference.forward (x.data(), expectedSpectrum.data());
            reference.inverse (x.data(), x.data() + bins, expectedSignal.data());
            for (const auto& variant : simdkernels::availableKernels())
            {
                PackedRealFFT fft (*variant.kernels);
                fft.init (bins);
                std::vector<float> spectrum (n), signal (n);
                fft.forward (x.data(), spectrum.data());
                fft.inverse (x.data(), x.data() + bins, signal.data());
                EXPECT_TRUE (sameBits (spectrum.data(), expectedSpectrum.data(), n)) << "forward, " << bins << " bins, " << variant.name;
                EXPECT_TRUE (sameBits (signal.data(), expectedSignal.data(), n)) << "inverse, " << bins << " bins, " << variant.name;
            }
        }
    }
}
