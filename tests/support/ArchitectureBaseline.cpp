#include "ArchitectureBaseline.h"

#include "HostTestSignal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iostream>

namespace baseline
{
namespace
{
    const juce::String baselineDir { ZP44_BASELINE_DIR };

    juce::File ownFile (const juce::String& name)
    {
        const juce::File folder { ZP44_ARCHITECTURE_DIR };
        folder.createDirectory();
        return folder.getChildFile (name);
    }

    juce::AudioBuffer<float> readBaseline (const juce::String& name)
    {
        const auto file = juce::File (baselineDir).getChildFile (name);
        auto buffer = hosttest::readBuffer (file);

        if (buffer.getNumChannels() == 0)
            ADD_FAILURE() << "no baseline " << file.getFullPathName() << ": run the x86-64 dev build's tests first";

        return buffer;
    }

    // Every build's own result is checked as well, so a build with no baseline still fails on silence
    // or on a sample that is not a number.
    void expectSound (const juce::String& name, const juce::AudioBuffer<float>& output)
    {
        int nonFinite = 0;

        for (int channel = 0; channel < output.getNumChannels(); ++channel)
            for (int i = 0; i < output.getNumSamples(); ++i)
                nonFinite += std::isfinite (output.getSample (channel, i)) ? 0 : 1;

        EXPECT_EQ (nonFinite, 0) << name;
        EXPECT_GT (output.getMagnitude (0, output.getNumSamples()), 0.01f) << name;
    }

    bool sameBits (float a, float b)
    {
        return std::memcmp (&a, &b, sizeof (float)) == 0;
    }
} // namespace

juce::AudioBuffer<float> input (const juce::String& name, const std::function<juce::AudioBuffer<float>()>& make)
{
    if (baselineDir.isNotEmpty())
        return readBaseline (name + ".input");

    auto made = make();
    hosttest::writeBuffer (made, ownFile (name + ".input"));
    return made;
}

void expectSameAsBaseline (const juce::String& name, const juce::AudioBuffer<float>& output)
{
    hosttest::writeBuffer (output, ownFile (name + ".output"));
    expectSound (name, output);

    if (baselineDir.isEmpty())
        return;

    const auto expected = readBaseline (name + ".output");
    ASSERT_EQ (output.getNumChannels(), expected.getNumChannels()) << name;
    ASSERT_EQ (output.getNumSamples(), expected.getNumSamples()) << name;
    int differing = 0;

    for (int channel = 0; channel < output.getNumChannels(); ++channel)
        for (int i = 0; i < output.getNumSamples(); ++i)
            differing += sameBits (output.getSample (channel, i), expected.getSample (channel, i)) ? 0 : 1;

    std::cout << name << ": " << differing << " of " << output.getNumChannels() * output.getNumSamples()
              << " samples differ, largest difference " << hosttest::largestDifference (output, expected)
              << ", peak " << expected.getMagnitude (0, expected.getNumSamples()) << '\n';
    EXPECT_EQ (differing, 0) << name;
}
} // namespace baseline
