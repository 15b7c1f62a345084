/*
 * Runs one processor from three threads at once and checks that no value shows up which nobody
 * wrote. Before the threads start, the test builds state blocks and the sets of values each
 * parameter may show; from then on both are only read. One thread plays noise, one writes
 * parameters and restores and saves states, and one reads the meter and the parameters. They share
 * the processor, a stop flag and atomic fault counters, which are asserted on after all three have
 * been joined.
 */
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <set>
#include <thread>

using namespace processortest;

namespace
{
// Long enough for the three threads to meet in every operation many thousand times; the
// ThreadSanitizer stage sets a longer run through ZP44_CONCURRENCY_SECONDS.
double runSeconds()
{
    // Text that is not a number reads as 0, so it falls back to two seconds just like an unset
    // variable.
    const auto* text = std::getenv ("ZP44_CONCURRENCY_SECONDS");
    const auto seconds = text != nullptr ? std::atof (text) : 0.0;
    return seconds > 0.0 ? seconds : 2.0;
}

// Automation reaches Amount 0 dB and Mix 2, where the response's 68 Hz resonance (+22 dB) lifts
// the short blocks' periodic input to about 30 times its level; LowPass jumps between its ends
// from one block to the next must not ring out beyond that.
constexpr float inputLevel = 0.05f;
// 40 x 0.05 = 2.0, a third above the 1.5 that the 30-fold resonance reaches.
constexpr float loudestAllowed = 40.0f * inputLevel;

// Seven shares no factor with the 3 parameters or the automation thread's 5-round rhythm, so its
// modulo indices reach every pairing. With six values, each parameter would meet only two of them.
constexpr float automatedValues[] = { 0.0f, 0.05f, 0.3f, 0.5f, 0.61803f, 0.9375f, 1.0f };

/** Everything one parameter may show while the other threads write only the automated values,
    directly or through state blocks made from them. A torn value would be none of these. */
struct Allowed
{
    std::set<double> real;
    std::set<float> normalised;
    std::set<juce::String> texts;
};

// Widening a float to double is exact, so one set type serves both kinds of parameter. A parameter
// of neither type makes the reference cast throw.
double realValue (const juce::AudioProcessorParameter& parameter)
{
    if (auto* lowPass = dynamic_cast<const CustomAudioParameterDoubleLog*> (&parameter))
        return lowPass->get();

    return (double) dynamic_cast<const CustomAudioParameterFloat&> (parameter).get();
}

// Adds what the three parameters show right now. The sets have no lock, so this must not run once
// the threads read them.
void record (const Zp44AudioProcessor& processor, std::array<Allowed, 3>& allowed)
{
    const auto& parameters = processor.getParameters();

    for (size_t i = 0; i < allowed.size(); ++i)
    {
        auto& parameter = *parameters[(int) i];
        allowed[i].real.insert (realValue (parameter));
        allowed[i].normalised.insert (parameter.getValue());
        allowed[i].texts.insert (parameter.getCurrentValueAsText());
    }
}

/** State blocks of the automated values (each parameter a different one), and what may be seen. */
std::vector<juce::MemoryBlock> makeStateBlocks (std::array<Allowed, 3>& allowed)
{
    std::vector<juce::MemoryBlock> blocks;
    const auto count = std::size (automatedValues);

    for (size_t k = 0; k < count; ++k)
    {
        Zp44AudioProcessor source;
        const auto& parameters = source.getParameters();

        // Block 0 holds 0, 0.05 and 0.3, block 6 holds 1, 0 and 0.05. Over the seven blocks each
        // parameter takes each value once, so the sets also cover direct writes of these values.
        for (size_t i = 0; i < 3; ++i)
            parameters[(int) i]->setValueNotifyingHost (automatedValues[(k + i) % count]);

        record (source, allowed);
        blocks.emplace_back();
        source.getStateInformation (blocks.back());

        // A value that went through a state block may show differently from one set directly, so
        // the restored view is allowed as well.
        Zp44AudioProcessor restored;
        restored.setStateInformation (blocks.back().getData(), (int) blocks.back().getSize());
        record (restored, allowed);
    }

    return blocks;
}

// Three separate reads, not a snapshot: another thread may write in between, so each value is held
// only against its own range. A NaN fails, as its comparisons are false.
bool isInRange (const Zp44AudioProcessor& processor)
{
    const auto amount = processor.amountParam->get();
    const auto lowPass = processor.lowPassParam->get();
    const auto mix = processor.mixParam->get();
    return amount >= -96.0f && amount <= 0.0f && lowPass >= 10.0 && lowPass <= 20000.0 && mix >= 0.0f && mix <= 2.0f;
}

/** What each thread saw go wrong; checked once all have stopped. */
struct Faults
{
    std::atomic<int> audio { 0 };
    std::atomic<int> outOfRange { 0 };
    std::atomic<int> tornValue { 0 };
    std::atomic<int> badState { 0 };
    std::atomic<int> badMeter { 0 };
    std::atomic<float> loudest { 0.0f }; // written by the audio thread only
};

void playAudioThread (Zp44AudioProcessor& processor, const std::atomic<bool>& stop, Faults& faults, long& blocks)
{
    const int blockSizes[] = { 1, 480, 7, 1024, 64, 333, 0, 256 };
    juce::AudioBuffer<float> buffer (2, 1024);
    juce::MidiBuffer midi;
    const auto noise = makeNoise (1024, inputLevel, 41);

    for (size_t k = 0; ! stop.load(); ++k)
    {
        const auto n = blockSizes[k % std::size (blockSizes)];
        // The last argument keeps the memory allocated for 1024 samples, the largest size used.
        // Processing works in place, so both channels are refilled before each call.
        buffer.setSize (2, n, false, false, true);
        buffer.copyFrom (0, 0, noise.data(), n);
        buffer.copyFrom (1, 0, noise.data(), n);
        processor.processBlock (buffer, midi);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < n; ++i)
            {
                const auto magnitude = std::abs (buffer.getSample (c, i));

                // Must come before the comparison: a NaN is not greater than anything and would go
                // unnoticed there.
                if (! std::isfinite (magnitude))
                    ++faults.audio;
                else if (magnitude > faults.loudest.load())
                    faults.loudest = magnitude;
            }

        if (! isInRange (processor))
            ++faults.outOfRange;

        ++blocks;
    }
}

void playAutomationThread (Zp44AudioProcessor& processor, const std::vector<juce::MemoryBlock>& states, const std::array<Allowed, 3>& allowed, const std::atomic<bool>& stop, Faults& faults)
{
    const auto& parameters = processor.getParameters();

    for (size_t k = 0; ! stop.load(); ++k)
    {
        // Round 7 sets parameter 1 to 0, round 8 sets parameter 2 to 0.05; after 21 rounds every
        // parameter has had every value.
        parameters[(int) (k % 3)]->setValueNotifyingHost (automatedValues[k % std::size (automatedValues)]);

        if (k % 5 == 0)
        {
            const auto& state = states[k % states.size()];
            processor.setStateInformation (state.getData(), (int) state.getSize());
        }

        if (k % 5 == 2)
        {
            juce::MemoryBlock saved;
            processor.getStateInformation (saved);
            const auto element = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());

            if (element == nullptr)
            {
                ++faults.badState;
                continue;
            }

            for (size_t i = 0; i < 3; ++i)
            {
                const auto id = dynamic_cast<const CustomAudioParameterGeneral&> (*parameters[(int) i]).paramID;
                // A missing attribute reads as -1, outside the normalised range, and so counts as
                // a bad state. The cast returns to the set's type for an exact lookup.
                const auto stored = (float) element->getDoubleAttribute (id, -1.0);

                if (allowed[i].normalised.count (stored) == 0)
                    ++faults.badState;
            }
        }
    }
}

void playMessageThread (Zp44AudioProcessor& processor, const std::array<Allowed, 3>& allowed, const std::atomic<bool>& stop, Faults& faults)
{
    const auto& parameters = processor.getParameters();

    for (int k = 0; ! stop.load(); ++k)
    {
        const auto level = processor.getMeterLevelDb();

        if (! std::isfinite (level) || level < -100.0f)
            ++faults.badMeter;

        for (size_t i = 0; i < 3; ++i)
        {
            auto& parameter = *parameters[(int) i];

            // The three reads may fall between different writes, so each is looked up in its own
            // set rather than compared with the others. Several mismatches of one parameter count
            // as one fault.
            if (allowed[i].real.count (realValue (parameter)) == 0 || allowed[i].normalised.count (parameter.getValue()) == 0
                || allowed[i].texts.count (parameter.getCurrentValueAsText()) == 0)
                ++faults.tornValue;
        }

        if (! isInRange (processor))
            ++faults.outOfRange;

        processor.setMeterSourceIsOutput (k % 2);
    }
}
} // namespace

TEST (Concurrency, AudioAutomationStateAndEditorReadsRunTogether)
{
    std::array<Allowed, 3> allowed;
    const auto states = makeStateBlocks (allowed);

    Zp44AudioProcessor processor;
    prepare (processor, 2, 2, 48000.0, 1024);
    // The message thread may read before the first automated write, so the starting values are
    // allowed too.
    record (processor, allowed);

    std::atomic<bool> stop { false };
    Faults faults;
    long blocks = 0;
    const auto seconds = runSeconds();

    std::thread audio (playAudioThread, std::ref (processor), std::cref (stop), std::ref (faults), std::ref (blocks));
    std::thread automation (playAutomationThread, std::ref (processor), std::cref (states), std::cref (allowed), std::cref (stop), std::ref (faults));
    std::thread message (playMessageThread, std::ref (processor), std::cref (allowed), std::cref (stop), std::ref (faults));

    std::this_thread::sleep_for (std::chrono::duration<double> (seconds));
    // The threads hold references to locals of this test, so all must be joined before it returns.
    // Joining also makes the plain block counter readable here.
    stop = true;
    audio.join();
    automation.join();
    message.join();

    std::printf ("Concurrency run: %.1f s, %ld audio blocks, loudest sample %.2f\n", seconds, blocks, (double) faults.loudest.load());
    // Without a single block played, the zero counts below would prove nothing.
    EXPECT_GT (blocks, 0);
    EXPECT_EQ (faults.audio.load(), 0) << "samples not finite";
    EXPECT_LE (faults.loudest.load(), loudestAllowed);
    EXPECT_EQ (faults.outOfRange.load(), 0) << "parameter values outside their ranges";
    EXPECT_EQ (faults.tornValue.load(), 0) << "parameter values, normalised values or texts never written";
    EXPECT_EQ (faults.badState.load(), 0) << "saved states unreadable or holding values never written";
    EXPECT_EQ (faults.badMeter.load(), 0) << "meter readings not finite or below the floor";
}
