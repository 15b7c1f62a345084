#pragma once

#include "Zp44AudioProcessor.h"

/** A processor with two inputs and two outputs, prepared as a host prepares it and fed one signal
    in both channels, a block at a time, the way every processor benchmark plays it. */
class StereoInstance final
{
public:
    StereoInstance (double sampleRate, int blockSize);

    /** Processes blockSize samples of input in both channels: through processBlock, or through
        processBlockBypassed as a host with its bypass on. */
    void process (const float* input, bool bypassed = false) { process (input, input, bypassed); }

    /** The same with blockSize samples of each channel's own input. */
    void process (const float* left, const float* right, bool bypassed = false);

    /** The audio one call processes, in seconds. */
    double blockSeconds() const { return blockSize / sampleRate; }

    const double sampleRate;
    const int blockSize;
    Zp44AudioProcessor processor;

private:
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
};
