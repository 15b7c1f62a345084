/*
 * Builds a repeatable test program by mixing drums, bass and noise into one stereo buffer. For
 * each beat synthesise places a kick, an off-beat hi-hat and two bass notes, then lays noise under
 * the whole length. The helpers add to what is already there, so the buffer has to be cleared
 * first. The hi-hats and the noise bed draw from one random generator, so changing the order of
 * those calls changes their samples.
 */
#include "DemoProgram.h"

#include <array>

namespace
{
constexpr double beatSeconds = 0.5;
constexpr double twoPi = juce::MathConstants<double>::twoPi;

int toSamples (double seconds)
{
    return (int) std::lround (seconds * DemoProgram::sampleRate);
}

// E1 G1 A1 ... : a riff in E whose notes sit below, on and above the 68 Hz resonance.
constexpr std::array<double, 8> bassLine { 41.2, 41.2, 49.0, 55.0, 41.2, 73.4, 65.4, 49.0 };
} // namespace

juce::AudioBuffer<float> DemoProgram::synthesise()
{
    juce::AudioBuffer<float> buffer (2, toSamples (lengthSeconds));
    buffer.clear();
    // The fixed seed gives the same noise on each run.
    juce::Random random (68);
    const auto beats = (int) (lengthSeconds / beatSeconds);

    for (int beat = 0; beat < beats; ++beat)
    {
        // Worked out from the beat number, not summed up, so rounding errors do not build up.
        const auto start = toSamples (beat * beatSeconds);
        addKick (buffer, start);
        addHiHat (buffer, start + toSamples (beatSeconds / 2.0), random);

        for (int half = 0; half < 2; ++half)
        {
            // Two notes a beat use up the eight in four beats: beat 4 gives index 8 % 8 = 0 and
            // the riff restarts.
            const auto note = bassLine[(size_t) (beat * 2 + half) % bassLine.size()];
            addBassNote (buffer, start + half * toSamples (beatSeconds / 2.0), toSamples (beatSeconds / 2.0), note);
        }
    }

    addNoiseBed (buffer, random);
    return buffer;
}

void DemoProgram::addKick (juce::AudioBuffer<float>& buffer, int start)
{
    // A sine whose pitch falls from 150 Hz to 45 Hz within a few tens of milliseconds.
    const auto length = juce::jmin (toSamples (0.4), buffer.getNumSamples() - start);
    auto phase = 0.0;

    for (int i = 0; i < length; ++i)
    {
        const auto t = i / sampleRate;
        const auto frequency = 45.0 + 105.0 * std::exp (-t / 0.03);
        // The phase is summed step by step because the frequency changes: it is 150 Hz at first
        // and about 84 Hz after 0.03 s.
        phase += twoPi * frequency / sampleRate;
        const auto sample = (float) (0.3 * std::exp (-t / 0.15) * std::sin (phase));

        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            buffer.addSample (channel, start + i, sample);
    }
}

void DemoProgram::addBassNote (juce::AudioBuffer<float>& buffer, int start, int length, double frequency)
{
    // Five harmonics falling as 1/k: a soft sawtooth, with short fades against clicks.
    const auto fade = toSamples (0.005);
    // Cut before the envelope is computed, so a note shortened by the buffer's end still fades
    // out.
    length = juce::jmin (length, buffer.getNumSamples() - start);

    for (int i = 0; i < length; ++i)
    {
        const auto t = i / sampleRate;
        // The weights add up to at most 1 + 1/2 + 1/3 + 1/4 + 1/5, about 2.28, so the 0.12 below
        // keeps a note under 0.28.
        auto sample = 0.0;

        for (int k = 1; k <= 5; ++k)
            sample += std::sin (twoPi * k * frequency * t) / k;

        const auto envelope = juce::jmin (1.0, i / (double) fade, (length - i) / (double) fade) * (0.6 + 0.4 * std::exp (-t / 0.08));

        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            buffer.addSample (channel, start + i, (float) (0.12 * envelope * sample));
    }
}

void DemoProgram::addHiHat (juce::AudioBuffer<float>& buffer, int start, juce::Random& random)
{
    // Differenced white noise leans to the highs; each channel draws its own.
    const auto length = juce::jmin (toSamples (0.08), buffer.getNumSamples() - start);

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        auto previous = 0.0f;

        for (int i = 0; i < length; ++i)
        {
            // Maps nextFloat's range of 0 to 1 onto -1 to 1, centring the noise on zero.
            const auto noise = 2.0f * random.nextFloat() - 1.0f;
            const auto envelope = (float) std::exp (-(i / sampleRate) / 0.02);
            buffer.addSample (channel, start + i, 0.06f * envelope * (noise - previous));
            previous = noise;
        }
    }
}

void DemoProgram::addNoiseBed (juce::AudioBuffer<float>& buffer, juce::Random& random)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.addSample (channel, i, 0.01f * (2.0f * random.nextFloat() - 1.0f));
}
