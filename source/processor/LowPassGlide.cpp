#include "LowPassGlide.h"

#include <juce_core/juce_core.h>

#include <cmath>
#include <utility>

namespace
{
constexpr double smootherCutOff = 30.0;
} // namespace

void LowPassGlide::jumpTo (LowPassPair& filters, double newSampleRate, double cutOffHz) noexcept
{
    sampleRate = newSampleRate;
    target = cutOffHz;
    logTarget = std::log (cutOffHz);
    // The path is stepped once per coefficient update, at the rate of the updates.
    smoother.setCutOff (sampleRate / glideStep, smootherCutOff);
    smoother.settleAt (logTarget);
    samplesUntilStep = 0;
    gliding = false;
    filters.setCutOffs (sampleRate, target);
}

void LowPassGlide::finish (LowPassPair& filters) noexcept
{
    if (sampleRate > 0.0)
        jumpTo (filters, sampleRate, target);
}

void LowPassGlide::glideTo (LowPassPair& filters, double newSampleRate, double cutOffHz) noexcept
{
    if (newSampleRate != sampleRate)
        return jumpTo (filters, newSampleRate, cutOffHz);

    if (cutOffHz == target)
        return;

    target = cutOffHz;
    logTarget = std::log (cutOffHz);

    // A new target during a glide keeps the glide's count; a glide from rest steps at once.
    if (! std::exchange (gliding, true))
        samplesUntilStep = 0;
}

int LowPassGlide::advance (LowPassPair& filters, int maxSamples) noexcept
{
    jassert (gliding);

    if (samplesUntilStep == 0)
        step (filters);

    if (! gliding)
        return maxSamples;

    const auto length = juce::jmin (samplesUntilStep, maxSamples);
    samplesUntilStep -= length;
    return length;
}

void LowPassGlide::step (LowPassPair& filters) noexcept
{
    samplesUntilStep = glideStep;
    auto state = smoother.getState();
    const auto logCutOff = smoother.step (logTarget, state);
    smoother.setState (state);

    if (smoother.isSettledAt (logTarget))
    {
        gliding = false;
        filters.setCutOffs (sampleRate, target);
        return;
    }

    // The smoother overshoots by a few percent of the way; beyond the highest target the
    // bilinear transform would leave the stable range.
    const auto highest = juce::jmax (target, filters.getCutOff (0));
    filters.setCutOffs (sampleRate, juce::jmin (std::exp (logCutOff), highest));
}
