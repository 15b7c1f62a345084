#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The plug-in's processor created directly in this process, laid out for the given channel
    counts, set to the test's parameter values and prepared at the test's rate and block size. */
std::unique_ptr<juce::AudioProcessor> makeInProcessProcessor (int numInputs, int numOutputs);

/** The test signal rendered by the in-process processor: what every host interface must give. */
juce::AudioBuffer<float> renderInProcess (int numInputs, int numOutputs);
