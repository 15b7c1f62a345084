#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** The demo's music: eight seconds of a kick drum on every beat, a bass line in eighth notes
    around the plug-in's 68 Hz resonance and noise (off-beat hi-hats over a quiet bed), at
    120 beats per minute in stereo. The same samples on every run. */
class DemoProgram final
{
public:
    static constexpr double sampleRate = 48000.0;
    static constexpr double lengthSeconds = 8.0;

    /** Two channels of lengthSeconds at sampleRate, peaking below -6 dBFS. Allocates. */
    static juce::AudioBuffer<float> synthesise();

private:
    static void addKick (juce::AudioBuffer<float>& buffer, int start);
    static void addBassNote (juce::AudioBuffer<float>& buffer, int start, int length, double frequency);
    static void addHiHat (juce::AudioBuffer<float>& buffer, int start, juce::Random& random);
    static void addNoiseBed (juce::AudioBuffer<float>& buffer, juce::Random& random);
};
