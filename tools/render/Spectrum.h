#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

/** The long-term power spectrum of a signal: Hann-windowed frames with half overlap, their power
    averaged (Welch's method) over the mean of the channels. Levels are in dB where a full-scale
    sine's bin reads 0 dB. */
class Spectrum final
{
public:
    /** Measures numSamples of buffer at sampleRate with frames of fftSize (a power of two).
        A signal shorter than one frame is zero-padded to it. Allocates. */
    static Spectrum measure (const juce::AudioBuffer<float>& buffer, double sampleRate, int fftSize);

    /** The level in dB around frequency: the mean power of the bins within a sixth of an octave
        of it, or the power interpolated between the two nearest bins where that band holds none;
        -200 dB for silence. */
    double levelDbAt (double frequency) const;

    /** The highest levelDbAt over the frequencies from low to high. */
    double highestLevelDb (double low, double high) const;

private:
    Spectrum (std::vector<double> powers, double binWidth);

    /** The power at a fractional bin, linearly between its neighbours. */
    double interpolate (double bin) const;

    std::vector<double> power;
    double binHz = 1.0;
};
