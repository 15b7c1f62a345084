/*
 * Checks a single-channel filter section against juce::IIRFilter by running both over the same
 * noise and silence in blocks of 500 samples. The section's state is copied out before a block,
 * advanced by step and stored again after it, while the reference filters its buffer in place.
 */
#include "Biquad.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
std::vector<float> makeSignal (int numSamples)
{
    juce::Random random (21);
    std::vector<float> samples ((size_t) numSamples);

    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = i < 3000 ? 2.0f * random.nextFloat() - 1.0f : 0.0f; // then a tail that decays towards the flush threshold

    return samples;
}
} // namespace

// juce::IIRFilter is the reference: the section must give the same bits, block after block.
TEST (Biquad, ComputesExactlyWhatJuceIirFilterComputes)
{
    // Each coefficient set starts with a new reference and a new section, so no state carries over
    // from the previous set.
    for (const auto& coefficients : { juce::IIRCoefficients::makeLowPass (44100.0, 1000.0), juce::IIRCoefficients::makeLowPass (44100.0, 100.0), juce::IIRCoefficients::makeLowPass (11025.0, 5402.25) })
    {
        const auto input = makeSignal (20000);

        juce::IIRFilter blockReference;
        blockReference.setCoefficients (coefficients);

        Biquad blockSection;
        blockSection.setCoefficients (coefficients);

        auto expected = input;

        for (size_t start = 0; start < input.size(); start += 500)
        {
            blockReference.processSamples (expected.data() + start, 500);

            auto state = blockSection.getState();

            for (size_t i = start; i < start + 500; ++i)
                ASSERT_EQ (blockSection.step (input[i], state), expected[i]) << "sample " << i;

            blockSection.setState (state);
            // The flush must come after setState, since it acts on the stored state and not on the
            // local copy. It falls where the reference snaps its own state, at the end of a block.
            blockSection.flushState();
        }

        for (int k = 0; k < 5; ++k)
            EXPECT_EQ (blockSection.getCoefficients().coefficients[k], coefficients.coefficients[k]);
    }
}
