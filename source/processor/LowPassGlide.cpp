#include "LowPassGlide.h"

#include <juce_core/juce_core.h>

#include <cmath>

namespace
{
constexpr double smootherCutOff = 30.0;

void setBoth (LowPassPair& filters, double sampleRate, double cutOffHz) noexcept
{
    filters.setCutOff (0, sampleRate, cutOffHz);
    filters.setCutOff (1, sampleRate, cutOffHz);
}
} // namespace

void LowPassGlide::jumpTo (LowPassPair& filters, double newSampleRate, double cutOffHz) noexcept
{
    sampleRate = newSampleRate;
    target = cutOffHz;
    logTarget = std::log (cutOffHz);
    smoother.setCutOff (sampleRate, smootherCutOff);
    smoother.settleAt (logTarget);
    gliding = false;
    setBoth (filters, sampleRate, target);
}

void LowPassGlide::glideTo (LowPassPair& filters, double newSampleRate, double cutOffHz) noexcept
{
    if (newSampleRate != sampleRate)
        return jumpTo (filters, newSampleRate, cutOffHz);

    if (cutOffHz == target)
        return;

    target = cutOffHz;
    logTarget = std::log (cutOffHz);
    gliding = true;
}

void LowPassGlide::advance (LowPassPair& filters, int numSamples) noexcept
{
    jassert (gliding && numSamples <= glideStep);
    auto state = smoother.getState();
    auto logCutOff = logTarget;

    for (int i = 0; i < numSamples; ++i)
        logCutOff = smoother.step (logTarget, state);

    smoother.setState (state);

    if (smoother.isSettledAt (logTarget))
    {
        gliding = false;
        setBoth (filters, sampleRate, target);
        return;
    }

    // The smoother overshoots by a few percent of the way; beyond the highest target the
    // bilinear transform would leave the stable range.
    const auto highest = juce::jmax (target, filters.getCutOff (0));
    setBoth (filters, sampleRate, juce::jmin (std::exp (logCutOff), highest));
}
