#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <vector>

/** The fixed signal, settings and block pattern with which the tests drive the plug-in through
    each host interface, so that every build can be compared with the in-process processor. */
namespace hosttest
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;
// Longer than the 107 ms response, so the wet path's whole length is in the comparison.
constexpr int numSamples = 40 * blockSize;

/** Normalised values for Amount, LowPass and Mix, all away from their defaults. */
constexpr std::array<float, 3> parameterValues { 0.9f, 0.7f, 0.65f };

/** A deterministic mix of a low tone, a high tone and noise, different in each channel. */
juce::AudioBuffer<float> makeInput (int numChannels);

/** Runs input through the prepared processor in blocks of samplesPerBlock, the last one shorter
    where the length asks for it; the processor must already have numOutputs output channels.
    Returns the output channels. */
juce::AudioBuffer<float> render (juce::AudioProcessor& processor, const juce::AudioBuffer<float>& input, int numOutputs, int samplesPerBlock = blockSize);

/** Stores a buffer as its channel count, length and samples, for another test program. */
void writeBuffer (const juce::AudioBuffer<float>& buffer, const juce::File& file);

/** Reads what writeBuffer stored; an empty buffer when the file is missing or cut short. */
juce::AudioBuffer<float> readBuffer (const juce::File& file);

/** The file name under which the in-process result for a channel configuration is stored. */
juce::String referenceName (int numInputs, int numOutputs);

/** The lengths of the calls that cover the test signal: the given block sizes in turn, 0 for a
    size that changes at every call (1 to 700 samples, the same sequence every time). */
std::vector<int> callLengths (const std::vector<int>& blockSizes);

/** The largest sample difference between two buffers of the same shape. */
float largestDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b);
} // namespace hosttest
