/*
 * Reduces a buffer to an averaged power per FFT bin, then answers level queries from those stored
 * powers. Measuring mixes to mono, windows and transforms overlapping frames, and scales the sum;
 * a query averages the bins around a frequency or interpolates where they lie too far apart.
 * Nothing changes after construction.
 */
#include "Spectrum.h"

#include "AudioFFT.h"

namespace
{
// A sixth of an octave: wide enough to calm the noise bins, narrow enough to keep a resonance's shape.
const double halfBand = std::pow (2.0, 1.0 / 12.0);

std::vector<float> mixToMono (const juce::AudioBuffer<float>& buffer)
{
    std::vector<float> mono ((size_t) buffer.getNumSamples(), 0.0f);
    const auto scale = 1.0f / (float) juce::jmax (1, buffer.getNumChannels());

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            mono[(size_t) i] += scale * buffer.getSample (channel, i);

    return mono;
}

std::vector<float> makeHannWindow (int size)
{
    // Dividing by size rather than size - 1 makes the window periodic, so it sums to size / 2,
    // which the full-scale factor in measure relies on.
    std::vector<float> window ((size_t) size);

    for (int i = 0; i < size; ++i)
        window[(size_t) i] = (float) (0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * i / size));

    return window;
}
} // namespace

Spectrum::Spectrum (std::vector<double> powers, double binWidth)
    : power (std::move (powers))
    , binHz (binWidth)
{
}

Spectrum Spectrum::measure (const juce::AudioBuffer<float>& buffer, double sampleRate, int fftSize)
{
    auto mono = mixToMono (buffer);
    mono.resize (juce::jmax (mono.size(), (size_t) fftSize), 0.0f);

    const auto size = (size_t) fftSize;
    const auto bins = audiofft::AudioFFT::complexSize (size);
    const auto window = makeHannWindow (fftSize);
    audiofft::AudioFFT fft;
    fft.init (size);

    std::vector<float> frame (size), re (bins), im (bins);
    std::vector<double> sum (bins, 0.0);
    int frames = 0;

    // Padding guarantees at least one frame, so the later division by frames holds. A tail that
    // doesn't fill a frame is left out: 10000 samples with frames of 4096 give starts 0, 2048 and
    // 4096, and samples from 8192 on go unused.
    for (size_t start = 0; start + size <= mono.size(); start += size / 2, ++frames)
    {
        for (size_t i = 0; i < size; ++i)
            frame[i] = mono[start + i] * window[i];

        fft.fft (frame.data(), re.data(), im.data());

        for (size_t k = 0; k < bins; ++k)
            sum[k] += (double) re[k] * re[k] + (double) im[k] * im[k];
    }

    // A sine of amplitude A peaks at A x (sum of the window) / 2 = A x N / 4 in its bin.
    const auto fullScale = (double) fftSize / 4.0;

    for (auto& value : sum)
        value /= frames * fullScale * fullScale;

    return { std::move (sum), sampleRate / fftSize };
}

double Spectrum::levelDbAt (double frequency) const
{
    // With bins 11.72 Hz apart, 1000 Hz spans 943.9 to 1059.5 Hz, bins 81 to 90. At 20 Hz the
    // bounds round to first 2 and last 1, an empty band, so the level is interpolated at bin 1.71.
    const auto lastBin = (int) power.size() - 1;
    const auto first = juce::jlimit (0, lastBin, (int) std::ceil (frequency / halfBand / binHz));
    const auto last = juce::jlimit (0, lastBin, (int) std::floor (frequency * halfBand / binHz));
    auto total = 0.0;

    for (auto k = first; k <= last; ++k)
        total += power[(size_t) k];

    const auto mean = last >= first ? total / (last - first + 1) : interpolate (frequency / binHz);
    return 10.0 * std::log10 (juce::jmax (mean, 1.0e-20));
}

double Spectrum::interpolate (double bin) const
{
    const auto lastBin = (int) power.size() - 1;
    const auto below = juce::jlimit (0, lastBin, (int) bin);
    const auto above = juce::jmin (below + 1, lastBin);
    const auto fraction = juce::jlimit (0.0, 1.0, bin - below);
    return power[(size_t) below] + fraction * (power[(size_t) above] - power[(size_t) below]);
}

double Spectrum::highestLevelDb (double low, double high) const
{
    // Starts at the floor levelDbAt returns for silence. Steps of 1/24 octave make neighbouring
    // bands overlap; low must be above zero, or multiplying would never advance it.
    auto highest = -200.0;

    for (auto frequency = low; frequency <= high; frequency *= std::pow (2.0, 1.0 / 24.0))
        highest = juce::jmax (highest, levelDbAt (frequency));

    return highest;
}
