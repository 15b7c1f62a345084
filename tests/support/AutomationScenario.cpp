#include "AutomationScenario.h"

#include "AudioFFT.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace automationtest
{
namespace
{
    int numSamples()
    {
        return (int) (totalSeconds * sampleRate);
    }

    float rampValue (const Scenario& scenario, int sample)
    {
        const auto progress = juce::jlimit (0.0, 1.0, (sample / sampleRate - rampStart) / rampSeconds);
        return scenario.from + (float) progress * (scenario.to - scenario.from);
    }

    bool bypassedAt (const Scenario& scenario, int sample)
    {
        const auto t = sample / sampleRate;
        return scenario.bypassOn >= 0.0 && t >= scenario.bypassOn && (scenario.bypassOff < 0.0 || t < scenario.bypassOff);
    }

    juce::AudioBuffer<float> runFresh (const HostFactory& makeHost, const Scenario& scenario)
    {
        const auto host = makeHost();
        return run (*host, scenario);
    }

    // Long enough for the LowPass glide, the smoothers and the fade to settle after the last step.
    constexpr int stepRunLength = 24000;

    // The 68 Hz sine under noise, which a glide of the low-pass colours audibly.
    juce::AudioBuffer<float> makeStepInput()
    {
        auto input = makeInput();
        input.setSize (2, stepRunLength, true);
        juce::Random random (20);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < stepRunLength; ++i)
                input.addSample (channel, i, 0.1f * (2.0f * random.nextFloat() - 1.0f));

        return input;
    }

    // Hands samples start .. start + n of the signal to the host in one block and puts back what
    // it returns; block is the host's buffer, reused from call to call.
    void processPart (Host& host, juce::AudioBuffer<float>& signal, int start, int n, juce::AudioBuffer<float>& block)
    {
        block.setSize (2, n, false, false, true);

        for (int channel = 0; channel < 2; ++channel)
            block.copyFrom (channel, 0, signal, channel, start, n);

        host.process (block);

        for (int channel = 0; channel < 2; ++channel)
            signal.copyFrom (channel, start, block, channel, 0, n);
    }

    void apply (Host& host, const Step& step)
    {
        if (step.parameter == bypassStep)
            host.setBypass (step.value > 0.5f);
        else
            host.setParameter (step.parameter, step.value);
    }
} // namespace

juce::AudioBuffer<float> makeInput()
{
    juce::AudioBuffer<float> input (2, numSamples());
    const auto amplitude = std::pow (10.0, -12.0 / 20.0);

    for (int i = 0; i < input.getNumSamples(); ++i)
    {
        const auto sample = (float) (amplitude * std::sin (juce::MathConstants<double>::twoPi * 68.0 * i / sampleRate));
        input.setSample (0, i, sample);
        input.setSample (1, i, sample);
    }

    return input;
}

juce::AudioBuffer<float> run (Host& host, const Scenario& scenario)
{
    host.setParameter (amountIndex, amountTop);
    host.setParameter (lowPassIndex, lowPass200Hz);
    host.setParameter (mixIndex, mixTop);

    if (scenario.parameter >= 0)
        host.setParameter (scenario.parameter, scenario.from);

    host.prepare (scenario.blockSize);

    auto output = makeInput();
    juce::AudioBuffer<float> block (2, scenario.blockSize);

    for (int start = 0; start < output.getNumSamples(); start += scenario.blockSize)
    {
        const auto n = juce::jmin (scenario.blockSize, output.getNumSamples() - start);

        if (scenario.parameter >= 0)
            host.setParameter (scenario.parameter, rampValue (scenario, start));

        host.setBypass (bypassedAt (scenario, start));
        processPart (host, output, start, n, block);
    }

    return output;
}

juce::AudioBuffer<float> runSteps (Host& host, const juce::AudioBuffer<float>& input, const std::vector<Step>& steps, const std::vector<int>& blockSizes)
{
    // Both paths carry the signal: Amount 0 dB, LowPass 20 kHz, Mix 1.5.
    host.setParameter (amountIndex, amountTop);
    host.setParameter (lowPassIndex, 1.0f);
    host.setParameter (mixIndex, 0.75f);
    host.setBypass (false);
    host.prepare (*std::max_element (blockSizes.begin(), blockSizes.end()));

    auto output = input;
    const auto length = input.getNumSamples();
    juce::AudioBuffer<float> block;
    auto next = steps.begin();

    for (int start = 0, call = 0; start < length; ++call)
    {
        for (; next != steps.end() && next->frame == start; ++next)
            apply (host, *next);

        const auto end = next != steps.end() ? next->frame : length;
        const auto n = juce::jmin (blockSizes[(size_t) call % blockSizes.size()], end - start);
        processPart (host, output, start, n, block);

        start += n;
    }

    return output;
}

int switchSample (double seconds, int blockSize)
{
    const auto sample = (int) std::ceil (seconds * sampleRate);
    return (sample + blockSize - 1) / blockSize * blockSize;
}

double artefactDb (const juce::AudioBuffer<float>& output)
{
    const auto from = (int) (analysedFrom * sampleRate);
    const auto length = output.getNumSamples() - from;
    const auto size = (size_t) juce::nextPowerOfTwo (length);
    constexpr double beta = 20.0;

    std::vector<float> windowed (size), re (size / 2 + 1), im (size / 2 + 1);

    for (int i = 0; i < length; ++i)
    {
        const auto x = 2.0 * i / (length - 1) - 1.0;
        const auto window = std::cyl_bessel_i (0.0, beta * std::sqrt (1.0 - x * x)) / std::cyl_bessel_i (0.0, beta);
        windowed[(size_t) i] = (float) (window * output.getSample (0, from + i));
    }

    audiofft::AudioFFT fft;
    fft.init (size);
    fft.fft (windowed.data(), re.data(), im.data());

    const auto firstAbove = (size_t) std::ceil (1000.0 * (double) size / sampleRate);
    double whole = 0.0, above = 0.0;

    for (size_t k = 0; k < re.size(); ++k)
    {
        const auto energy = (double) re[k] * re[k] + (double) im[k] * im[k];
        whole += energy;
        above += k >= firstAbove ? energy : 0.0;
    }

    return 10.0 * std::log10 (juce::jmax (above, 1.0e-300) / whole);
}

void expectCleanRamps (const HostFactory& makeHost)
{
    struct Ramp
    {
        const char* name;
        int parameter;
        float from, to;
    };

    const Ramp ramps[] = {
        { "Amount", amountIndex, 0.75f, amountTop },
        { "LowPass", lowPassIndex, lowPass200Hz, lowPass2000Hz },
        { "Mix", mixIndex, 0.5f, mixTop },
    };

    EXPECT_LT (artefactDb (runFresh (makeHost, { 512 })), -140.0) << "the measurement's own floor";

    for (const auto blockSize : { 64, 512, 2048 })
    {
        for (const auto& ramp : ramps)
        {
            const auto artefacts = artefactDb (runFresh (makeHost, { blockSize, ramp.parameter, ramp.from, ramp.to }));
            EXPECT_LE (artefacts, -110.0) << ramp.name << " ramp, block " << blockSize;
            ::testing::Test::RecordProperty (std::string (ramp.name) + "_" + std::to_string (blockSize), std::to_string (artefacts));
        }
    }
}

void expectCleanBypass (const HostFactory& makeHost)
{
    const auto input = makeInput();
    const auto fade = (int) (0.02 * sampleRate);

    for (const auto blockSize : { 512, 2048 })
    {
        const auto unbypassed = runFresh (makeHost, { blockSize });
        const auto bypassed = runFresh (makeHost, { blockSize, -1, 0.0f, 0.0f, 1.5, 2.5 });
        const auto on = switchSample (1.5, blockSize);
        const auto off = switchSample (2.5, blockSize);

        for (int channel = 0; channel < 2; ++channel)
        {
            for (int i = on + fade; i < off; ++i)
                ASSERT_NEAR (bypassed.getSample (channel, i), input.getSample (channel, i), 1.0e-7f) << "bypassed, block " << blockSize << ", channel " << channel << ", sample " << i;

            for (int i = off + fade; i < bypassed.getNumSamples(); ++i)
                ASSERT_NEAR (bypassed.getSample (channel, i), unbypassed.getSample (channel, i), 1.0e-6f) << "returned, block " << blockSize << ", channel " << channel << ", sample " << i;
        }

        const auto artefacts = artefactDb (bypassed);
        EXPECT_LE (artefacts, -100.0) << "block " << blockSize;
        ::testing::Test::RecordProperty ("bypass_" + std::to_string (blockSize), std::to_string (artefacts));
    }
}

void expectSameAtEveryBlockSize (const HostFactory& makeHost)
{
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
    };

    // Frames that no block size below divides, and one step during another's glide or fade.
    const Case cases[] = {
        { "LowPass", { { 6007, lowPassIndex, lowPass200Hz } } },
        { "Amount", { { 6007, amountIndex, 0.75f } } },
        { "Mix", { { 6007, mixIndex, 0.25f } } },
        { "bypass", { { 6007, bypassStep, 1.0f }, { 6301, bypassStep, 0.0f }, { 9001, bypassStep, 1.0f }, { 12345, bypassStep, 0.0f } } },
        { "all", { { 3001, lowPassIndex, lowPass2000Hz }, { 3331, amountIndex, 0.8f }, { 3517, mixIndex, 1.0f }, { 3800, lowPassIndex, lowPass200Hz }, { 4099, bypassStep, 1.0f }, { 4999, mixIndex, 0.1f }, { 5003, bypassStep, 0.0f }, { 7777, amountIndex, 0.9f } } },
    };

    const std::vector<int> blockPatterns[] = { { 1 }, { 13 }, { 100 }, { 520 }, { 4096 }, { 1, 37, 4096, 5, 200, 13, 777, 2 } };
    const auto input = makeStepInput();

    for (const auto& c : cases)
    {
        const auto reference = runSteps (*makeHost(), input, c.steps, { 64 });
        const auto peak = juce::jmax (reference.getMagnitude (0, 0, stepRunLength), reference.getMagnitude (1, 0, stepRunLength));

        for (const auto& blockSizes : blockPatterns)
        {
            const auto output = runSteps (*makeHost(), input, c.steps, blockSizes);
            auto largest = 0.0f;

            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < stepRunLength; ++i)
                    largest = juce::jmax (largest, std::abs (output.getSample (channel, i) - reference.getSample (channel, i)));

            EXPECT_LE (largest, 1.0e-5f * peak) << c.name << " step, blocks from " << blockSizes.front() << " (" << blockSizes.size() << " sizes)";
        }
    }
}

namespace
{
    struct SleepCase
    {
        const char* name;
        juce::AudioBuffer<float> input;
        std::vector<Step> steps;
    };

    int frameAt (double seconds)
    {
        return (int) (seconds * sampleRate);
    }

    // Silence, a sound, -150 dBFS noise, the sound, silence. Mix moves while asleep; LowPass goes
    // down to 10 Hz, whose ring outlasts the response, Amount and the bypass move in the sound; the
    // bypass goes off and LowPass moves in the quiet, LowPass still gliding when the sound returns,
    // the bypass on again in the silence.
    SleepCase valuesMovingInTheQuiet()
    {
        constexpr double soundFrom = 0.3, quietFrom = 0.6, soundAgainFrom = 1.4, silenceFrom = 1.7, end = 2.2;
        const auto sounds = makeStepInput();
        juce::AudioBuffer<float> input (2, frameAt (end));
        juce::Random random (21);

        for (int i = 0; i < input.getNumSamples(); ++i)
        {
            const auto sound = (i >= frameAt (soundFrom) && i < frameAt (quietFrom)) || (i >= frameAt (soundAgainFrom) && i < frameAt (silenceFrom));
            const auto quiet = i >= frameAt (quietFrom) && i < frameAt (soundAgainFrom);

            for (int channel = 0; channel < 2; ++channel)
                input.setSample (channel, i, sound ? 0.15f * sounds.getSample (channel, i % stepRunLength) : quiet ? 3.16e-8f * (2.0f * random.nextFloat() - 1.0f)
                                                                                                                   : 0.0f);
        }

        return { "values moving in the quiet",
                 std::move (input),
                 {
                     { frameAt (0.2), mixIndex, 0.9f },
                     { frameAt (0.35), lowPassIndex, 0.0f },
                     { frameAt (0.45), amountIndex, 0.9f },
                     { frameAt (0.5), bypassStep, 1.0f },
                     { frameAt (0.9), bypassStep, 0.0f },
                     { frameAt (1.0), lowPassIndex, lowPass2000Hz },
                     { frameAt (1.395), lowPassIndex, lowPass200Hz },
                     { frameAt (1.9), bypassStep, 1.0f },
                     { frameAt (2.0), mixIndex, 0.3f },
                 } };
    }

    // Bass at Amount -96 dB and LowPass 10 Hz, then silence, in which Amount rises to 0 dB once the
    // response has passed: the low-pass still rings, too quietly to hear at -96 dB but not at 0 dB.
    SleepCase amountRaisedAfterBass()
    {
        constexpr double silenceFrom = 0.5, raisedAt = 0.7, end = 1.5;
        juce::AudioBuffer<float> input (2, frameAt (end));
        input.clear();

        for (int i = 0; i < frameAt (silenceFrom); ++i)
        {
            const auto t = i / sampleRate;
            const auto bass = (float) (0.45 * std::sin (juce::MathConstants<double>::twoPi * 41.0 * t) + 0.45 * std::sin (juce::MathConstants<double>::twoPi * 68.0 * t));

            for (int channel = 0; channel < 2; ++channel)
                input.setSample (channel, i, bass);
        }

        return { "Amount raised after bass",
                 std::move (input),
                 {
                     { 0, amountIndex, 0.0f },
                     { 0, lowPassIndex, 0.0f },
                     { frameAt (raisedAt), amountIndex, amountTop },
                 } };
    }
} // namespace

void expectSameAsNeverSleeping (const HostFactory& makeHost, const HostFactory& makeNeverSleeping)
{
    for (const auto& c : { valuesMovingInTheQuiet(), amountRaisedAfterBass() })
    {
        for (const auto blockSize : { 1, 64, 2048 })
        {
            const auto output = runSteps (*makeHost(), c.input, c.steps, { blockSize });
            const auto reference = runSteps (*makeNeverSleeping(), c.input, c.steps, { blockSize });
            ASSERT_LT (reference.getMagnitude (0, reference.getNumSamples()), 1.0f) << c.name << ": below full scale, where a float step is finer than the bound";
            EXPECT_GT (reference.getMagnitude (0, reference.getNumSamples()), 0.1f) << c.name;

            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < output.getNumSamples(); ++i)
                    ASSERT_NEAR (output.getSample (channel, i), reference.getSample (channel, i), 1.0f / 4194304.0f) << c.name << ", block " << blockSize << ", channel " << channel << ", sample " << i;
        }
    }
}
} // namespace automationtest
