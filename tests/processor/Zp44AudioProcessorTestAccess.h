#pragma once

#include "Zp44AudioProcessor.h"

#include <vector>

/** The tests' window into the processor's private state: loading a known response instead of
    the embedded one, and reading values that have no public accessor. */
class Zp44AudioProcessorTestAccess final
{
public:
    static void loadImpulseResponse (Zp44AudioProcessor& processor, const std::vector<float>& response)
    {
        processor.loadImpulseResponse (response.data(), (int) response.size());
    }

    static const juce::AudioBuffer<float>& irBuffer (const Zp44AudioProcessor& processor) { return processor.irBuffer; }
    static double loadedSampleRate (const Zp44AudioProcessor& processor) { return processor.loadedSampleRate; }

    static const FFTConvolver& convolver (const Zp44AudioProcessor& processor, int channel)
    {
        return channel == 0 ? processor.convolverL : processor.convolverR;
    }

    static float wetGain (const Zp44AudioProcessor& processor) { return processor.computeWetGain(); }
    static float meterAttack (const Zp44AudioProcessor& processor) { return processor.meterAttack; }
    static float meterRelease (const Zp44AudioProcessor& processor) { return processor.meterRelease; }
    static float meterEnvelope (const Zp44AudioProcessor& processor) { return processor.meterEnvelope; }
    static int meterLength (const Zp44AudioProcessor& processor) { return processor.meterLength.load(); }
    static int meterWriteIndex (const Zp44AudioProcessor& processor) { return processor.meterWriteIndex; }

    static double lowPassCutOff (const Zp44AudioProcessor& processor, int channel)
    {
        return processor.lowPassFilters.getCutOff (channel);
    }
};
