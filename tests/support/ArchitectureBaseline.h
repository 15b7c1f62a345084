#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <functional>

/** The results by which builds for different processors are compared on the same inputs. The
    x86-64 build keeps each case's input and output in a folder of its own; the ARM64 cross build,
    given that folder as its baseline, runs the baseline's inputs and expects its outputs bit for
    bit. */
namespace baseline
{
/** The input of the case called name: the baseline's when comparing with one, otherwise made here
    and kept for the builds that compare with this one. */
juce::AudioBuffer<float> input (const juce::String& name, const std::function<juce::AudioBuffer<float>()>& make);

/** Keeps output as this build's result of the case called name; when comparing with a baseline,
    expects the baseline's result sample for sample, bit for bit, and prints the case's row. */
void expectSameAsBaseline (const juce::String& name, const juce::AudioBuffer<float>& output);
} // namespace baseline
