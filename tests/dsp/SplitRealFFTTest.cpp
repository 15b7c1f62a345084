#include "AudioFFT.h"
#include "SplitRealFFT.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// The whole transform, one step after another, against the unsplit one of the same length: every depth
// of splitting from none to leaves of 4 samples, and the round trip back.
TEST (SplitRealFFT, StepsGiveTheWholeTransformAndItsInverse)
{
    const std::pair<size_t, size_t> cases[] = { { 2, 4 }, { 4, 4 }, { 8, 4 }, { 64, 16 }, { 512, 256 }, { 512, 1024 }, { 2048, 4 }, { 2048, 1024 }, { 8192, 1024 } };
    for (const auto& [size, leaf] : cases)
    {
        const auto x = testsignals::noise (size, static_cast<unsigned> (size + leaf));
        audiofft::AudioFFT whole;
        whole.init (size);
        std::vector<float> re (size / 2 + 1), im (size / 2 + 1);
        whole.fft (x.data(), re.data(), im.data());

        SplitRealFFT split;
        split.init (size, leaf);
        ASSERT_GE (split.getStepCount(), 1u);
        for (size_t step = 0; step < split.getStepCount(); ++step)
            split.forwardStep (step, x.data());

        // Bins grow to about sqrt (size) on noise; the joining passes add a rounding each.
        const double tolerance = 4e-7 * std::sqrt (static_cast<double> (size)) * std::log2 (static_cast<double> (size));
        for (size_t k = 0; k <= size / 2; ++k)
        {
            ASSERT_NEAR (split.spectrum().real()[k], re[k], tolerance) << "size " << size << ", leaf " << leaf << ", bin " << k;
            ASSERT_NEAR (split.spectrum().imag()[k], im[k], tolerance) << "size " << size << ", leaf " << leaf << ", bin " << k;
        }
        EXPECT_EQ (split.spectrum().imag()[0], 0.0f);
        EXPECT_EQ (split.spectrum().imag()[size / 2], 0.0f);

        std::vector<float> y (size, std::nanf (""));
        for (size_t step = 0; step < split.getStepCount(); ++step)
            split.inverseStep (step, y.data());
        for (size_t t = 0; t < size; ++t)
            ASSERT_NEAR (y[t], x[t], 1e-6) << "size " << size << ", leaf " << leaf << ", sample " << t;
    }
}
