// An LV2 host of our own on lilv (Lv2Instance.h), driving the built ZP44.lv2 through its published
// interface and comparing it with the built VST 2.4 library.

#include "FactoryBank.h"
#include "HostTestSignal.h"
#include "Lv2Instance.h"
#include "Vst2Instance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
const std::string pluginUri = ZP44_LV2_URI;
constexpr int largestBlock = 4096;

/** The three parameters as an LV2 host knows them: their ports, their older patch properties,
    and their normalised laws written out from their published ranges. */
struct Control
{
    const char* symbol;
    const char* property;
    double minimum, maximum;
    bool logarithmic;

    float normalised (double real) const
    {
        const auto limited = std::clamp (real, minimum, maximum);
        return (float) (logarithmic ? std::log (limited / minimum) / std::log (maximum / minimum) : (limited - minimum) / (maximum - minimum));
    }
};

const Control controls[] { { "amount", "AMOUNT", -96.0, 0.0, false }, { "lowpass", "LP", 10.0, 20000.0, true }, { "mix", "MIX", 0.0, 2.0, false } };

std::string propertyUri (size_t parameter)
{
    return pluginUri + ":" + controls[parameter].property;
}

/** How a value reaches the plug-in: its control port (from the start of the run that holds the
    frame), a patch:Set at the frame (the normalised value), or the enabled port (1 or 0). */
enum class Way
{
    control,
    patchSet,
    enabled
};

struct Change
{
    int frame;
    Way way;
    size_t parameter;
    float value;
};

/** Real values away from the defaults, set on the control ports before the first run. */
struct Settings
{
    float amount = -9.0f, lowpass = 1000.0f, mix = 0.65f;
};

struct Render
{
    lv2host::Features features;
    int ins = 2, outs = 2;
    std::vector<int> blockSizes { 512 };
    std::vector<Change> changes;
    bool freeWheeling = false;
};

void setControls (lv2host::Instance& instance, const Settings& settings)
{
    instance.control ("amount") = settings.amount;
    instance.control ("lowpass") = settings.lowpass;
    instance.control ("mix") = settings.mix;
}

class Lv2HostTest : public ::testing::Test
{
protected:
    lv2host::World world { ZP44_LV2_BUNDLE, pluginUri };
    PluginLibrary vst2Library { ZP44_VST_LIBRARY };

    /** The input through an LV2 instance with the settings on its ports, the changes made as the
        render says; the host connects the first input and output only for one channel. */
    static juce::AudioBuffer<float> renderLv2 (lv2host::Instance& instance, const Render& render, int firstSample = 0, int numSamples = hosttest::numSamples)
    {
        const auto input = hosttest::makeInput (render.ins);
        juce::AudioBuffer<float> output (render.outs, numSamples);
        juce::AudioBuffer<float> in (2, largestBlock), out (2, largestBlock);
        size_t nextChange = 0;
        int start = firstSample;
        instance.control ("freeWheeling") = render.freeWheeling ? 1.0f : 0.0f;

        for (const auto n : hosttest::callLengths (render.blockSizes))
        {
            if (start >= firstSample + numSamples)
                break;

            for (; nextChange < render.changes.size() && render.changes[nextChange].frame < start + n; ++nextChange)
            {
                const auto& change = render.changes[nextChange];

                if (change.way == Way::control)
                    instance.control (controls[change.parameter].symbol) = change.value;
                else if (change.way == Way::enabled)
                    instance.control ("enabled") = change.value;
                else
                    instance.sendPatchSet ((uint32_t) (change.frame - start), propertyUri (change.parameter), change.value);
            }

            std::vector<float*> inputs, outputs;

            for (int channel = 0; channel < render.ins; ++channel)
            {
                in.copyFrom (channel, 0, input, channel, start - firstSample, n);
                inputs.push_back (in.getWritePointer (channel));
            }

            // A sentinel in every output sample the plug-in must write.
            for (int channel = 0; channel < render.outs; ++channel)
            {
                juce::FloatVectorOperations::fill (out.getWritePointer (channel), 1.0e9f, n);
                outputs.push_back (out.getWritePointer (channel));
            }

            instance.run (inputs, outputs, (uint32_t) n);

            for (int channel = 0; channel < render.outs; ++channel)
                output.copyFrom (channel, start - firstSample, out, channel, 0, n);

            start += n;
        }

        return output;
    }

    juce::AudioBuffer<float> renderLv2 (const Render& render, const Settings& settings = {})
    {
        lv2host::UridTable urids;
        lv2host::Instance instance (world, hosttest::sampleRate, render.features, urids);
        EXPECT_TRUE (instance.isValid());

        if (render.features.uridMap)
            instance.connectAtomPorts();

        setControls (instance, settings);
        // The host connects the ports it uses before activating, and only those.
        std::vector<float> samples (4);
        instance.connectAudio ({ &samples[0], render.ins > 1 ? &samples[1] : nullptr }, { &samples[2], render.outs > 1 ? &samples[3] : nullptr });
        instance.activate();
        return renderLv2 (instance, render);
    }

    /** The same through the VST 2.4 library in the same calls, each cut at the frames of the
        changes inside it. */
    juce::AudioBuffer<float> renderVst2 (const Render& render, const std::array<float, 3>& settings) const
    {
        vst2host::Vst2Instance plugin (vst2Library);
        EXPECT_TRUE (plugin.setArrangement (render.ins, render.outs));

        for (int index = 0; index < 3; ++index)
            plugin.effect->setParameter (plugin.effect, index, settings[(size_t) index]);

        plugin.dispatch (effSetSampleRate, 0, 0, nullptr, (float) hosttest::sampleRate);
        plugin.dispatch (effSetBlockSize, 0, largestBlock);
        plugin.dispatch (effMainsChanged, 0, 1);

        const auto input = hosttest::makeInput (render.ins);
        juce::AudioBuffer<float> output (render.outs, hosttest::numSamples);
        juce::AudioBuffer<float> in (2, largestBlock), out (2, largestBlock);
        const auto lengths = hosttest::callLengths (render.blockSizes);
        size_t nextChange = 0, run = 0;

        for (int start = 0, runStart = 0, runEnd = lengths[0]; start < hosttest::numSamples;)
        {
            if (start == runEnd)
            {
                runStart = runEnd;
                runEnd += lengths[++run];
            }

            for (; nextChange < render.changes.size() && frameOf (render.changes[nextChange], runStart, runEnd) <= start; ++nextChange)
                apply (plugin, render.changes[nextChange]);

            auto end = runEnd;

            if (nextChange < render.changes.size())
                end = juce::jmin (end, frameOf (render.changes[nextChange], runStart, runEnd));

            in.clear();

            for (int channel = 0; channel < render.ins; ++channel)
                in.copyFrom (channel, 0, input, channel, start, end - start);

            plugin.effect->processReplacing (plugin.effect, const_cast<float**> (in.getArrayOfWritePointers()), const_cast<float**> (out.getArrayOfWritePointers()), end - start);

            for (int channel = 0; channel < render.outs; ++channel)
                output.copyFrom (channel, start, out, channel, 0, end - start);

            start = end;
        }

        return output;
    }

    /** Where a change acts: a port's at the start of the run that holds its frame. */
    static int frameOf (const Change& change, int runStart, int runEnd)
    {
        return change.way != Way::patchSet && change.frame >= runStart && change.frame < runEnd ? runStart : change.frame;
    }

    static void apply (vst2host::Vst2Instance& plugin, const Change& change)
    {
        if (change.way == Way::enabled)
            plugin.dispatch (vst2host::setBypassOpcode, 0, change.value >= 0.5f ? 0 : 1);
        else if (change.way == Way::control)
            plugin.effect->setParameter (plugin.effect, (int) change.parameter, controls[change.parameter].normalised (change.value));
        else
            plugin.effect->setParameter (plugin.effect, (int) change.parameter, change.value);
    }

    static std::array<float, 3> normalised (const Settings& settings)
    {
        return { controls[0].normalised (settings.amount), controls[1].normalised (settings.lowpass), controls[2].normalised (settings.mix) };
    }

    static void expectClose (const juce::AudioBuffer<float>& actual, const juce::AudioBuffer<float>& expected, float relativeTolerance, const std::string& context)
    {
        const auto peak = expected.getMagnitude (0, expected.getNumSamples());
        ASSERT_GT (peak, 0.1f) << context;
        ASSERT_EQ (actual.getNumChannels(), expected.getNumChannels()) << context;

        for (int channel = 0; channel < expected.getNumChannels(); ++channel)
            for (int i = 0; i < expected.getNumSamples(); ++i)
                if (! (std::abs (actual.getSample (channel, i) - expected.getSample (channel, i)) <= relativeTolerance * peak))
                    FAIL() << context << ": channel " << channel << ", sample " << i << ": " << actual.getSample (channel, i) << " against " << expected.getSample (channel, i);
    }

    /** The normalised values the plug-in answers a patch:Get with, by property. */
    static std::map<std::string, float> answerToGet (lv2host::Instance& instance)
    {
        std::vector<float> silence (16), output (16);
        instance.sendPatchGet (0);
        instance.run ({ silence.data(), silence.data() }, { output.data(), output.data() }, 16);
        std::map<std::string, float> values;

        for (const auto& set : instance.receivedPatchSets())
            values[set.property] = set.value;

        return values;
    }

    static void expectValues (const std::map<std::string, float>& values, const std::array<float, 3>& expected, const std::string& context)
    {
        for (size_t parameter = 0; parameter < 3; ++parameter)
        {
            const auto found = values.find (propertyUri (parameter));
            ASSERT_NE (found, values.end()) << context << ": no value for " << propertyUri (parameter);
            EXPECT_NEAR (found->second, expected[parameter], 1.0e-6f) << context << ": " << propertyUri (parameter);
        }
    }
};

const lv2host::Features noFeature {};
const lv2host::Features uridMapOnly { true, false, false };
const lv2host::Features everything { true, true, true, largestBlock };

TEST_F (Lv2HostTest, OutputEqualsTheVst2BuildsInEveryLayoutAtEveryBlockLength)
{
    struct Layout
    {
        int ins, outs;
    };

    // A host that offers options announcing 512 samples and runs 4096 at once.
    auto shortAnnounced = everything;
    shortAnnounced.maxBlockLength = 512;

    for (const auto& [features, name] : { std::pair { noFeature, "no feature" }, { uridMapOnly, "urid:map" }, { shortAnnounced, "maxBlockLength 512" } })
        for (const auto layout : { Layout { 2, 2 }, Layout { 1, 1 }, Layout { 1, 2 } })
            for (const auto& blockSizes : { std::vector<int> { 1 }, { 13 }, { 4096 }, { 0 } })
            {
                const Render render { features, layout.ins, layout.outs, blockSizes, {} };
                const auto context = std::string (name) + ", " + std::to_string (layout.ins) + " in " + std::to_string (layout.outs) + " out, blocks of " + std::to_string (blockSizes[0]);
                expectClose (renderLv2 (render), renderVst2 (render, normalised ({})), 1.0e-6f, context);
            }
}

TEST_F (Lv2HostTest, EveryWayInActsAtItsFrameAndTheLastChangeWins)
{
    struct Case
    {
        const char* name;
        std::vector<int> blockSizes;
        std::vector<Change> changes;
    };

    const Case cases[] {
        { "control ports", { 512 }, { { 1536, Way::control, 0, -20.0f }, { 3072, Way::control, 1, 300.0f }, { 4096, Way::control, 2, 1.5f } } },
        { "patch:Set at its frame", { 512 }, { { 1601, Way::patchSet, 0, 0.5f }, { 1650, Way::patchSet, 2, 0.9f }, { 2222, Way::patchSet, 1, 0.3f } } },
        { "patch:Set after the port in a run wins", { 512 }, { { 1536, Way::control, 0, -20.0f }, { 1636, Way::patchSet, 0, 0.5f } } },
        { "a port moved after patch:Set wins", { 512 }, { { 1636, Way::patchSet, 0, 0.5f }, { 2560, Way::control, 0, -40.0f } } },
        { "a port the host leaves after patch:Set stays overridden", { 512 }, { { 1024, Way::control, 2, 1.8f }, { 1100, Way::patchSet, 2, 0.1f }, { 3072, Way::control, 0, -30.0f } } },
        { "enabled off and on", { 512 }, { { 1536, Way::enabled, 0, 0.0f }, { 6144, Way::enabled, 0, 1.0f } } },
        { "changing run lengths", { 0 }, { { 700, Way::patchSet, 2, 0.75f }, { 1736, Way::control, 1, 400.0f }, { 3000, Way::enabled, 0, 0.0f } } },
    };

    for (const auto& c : cases)
    {
        const Render render { everything, 2, 2, c.blockSizes, c.changes };
        expectClose (renderLv2 (render), renderVst2 (render, normalised ({})), 1.0e-6f, c.name);
    }
}

TEST_F (Lv2HostTest, FreeWheelingRendersTheSameAutomationAsRealTime)
{
    std::vector<Change> automation;

    for (int frame = 0; frame < hosttest::numSamples; frame += 256)
        automation.push_back ({ frame, Way::control, 0, -30.0f + 20.0f * std::sin ((float) frame * 0.001f) });

    const Render realTime { noFeature, 2, 2, { 256 }, automation, false };
    const auto reference = renderLv2 (realTime);

    // Free-wheeling, the host renders as fast as it can: the same runs, or longer ones with the
    // same values sent as patch:Set at their frames.
    auto freeWheeling = realTime;
    freeWheeling.freeWheeling = true;
    expectClose (renderLv2 (freeWheeling), reference, 1.0e-6f, "free-wheeling, the same runs");

    freeWheeling.features = uridMapOnly;
    freeWheeling.blockSizes = { 4096 };
    freeWheeling.changes.clear();

    for (const auto& change : automation)
        freeWheeling.changes.push_back ({ change.frame, Way::patchSet, 0, controls[0].normalised (change.value) });

    expectClose (renderLv2 (freeWheeling), reference, 1.0e-6f, "free-wheeling, runs of 4096");
}

TEST_F (Lv2HostTest, OutOfRangeAndNanControlsAreLimited)
{
    struct Case
    {
        const char* name;
        Settings settings;
        std::array<float, 3> expected;
    };

    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] {
        { "a low-pass of 0 Hz plays as 10 Hz", { -9.0f, 0.0f, 0.65f }, { controls[0].normalised (-9.0), 0.0f, controls[2].normalised (0.65) } },
        { "above every top", { 40.0f, 1.0e9f, 7.0f }, { 1.0f, 1.0f, 1.0f } },
        { "NaN keeps the default", { nan, nan, nan }, { controls[0].normalised (-6.0), 1.0f, 0.5f } },
    };

    for (const auto& c : cases)
    {
        const Render render { noFeature, 2, 2, { 512 }, {} };
        expectClose (renderLv2 (render, c.settings), renderVst2 (render, c.expected), 1.0e-6f, c.name);
    }
}

TEST_F (Lv2HostTest, LatencyIsZeroAndTheMeterReadsTheLevelInDecibels)
{
    lv2host::UridTable urids;
    lv2host::Instance instance (world, hosttest::sampleRate, noFeature, urids);
    instance.control ("latency") = -1.0f;
    instance.control ("meter") = 1.0f;
    instance.activate();

    // Silence reads as the floor; a full-scale square wave (the meter follows the dry input) as 0 dB.
    std::vector<float> signal (4800, 0.0f), output (4800);
    instance.run ({ signal.data(), signal.data() }, { output.data(), output.data() }, 4800);
    EXPECT_EQ (instance.control ("latency"), 0.0f);
    EXPECT_EQ (instance.control ("meter"), -100.0f);

    for (size_t i = 0; i < signal.size(); ++i)
        signal[i] = (i / 24) % 2 == 0 ? 1.0f : -1.0f;

    instance.run ({ signal.data(), signal.data() }, { output.data(), output.data() }, 4800);
    EXPECT_NEAR (instance.control ("meter"), 0.0f, 0.5f);
}

TEST_F (Lv2HostTest, PatchGetIsAnsweredWithTheCurrentValuesBeforeAnyAudio)
{
    lv2host::UridTable urids;
    lv2host::Instance instance (world, hosttest::sampleRate, uridMapOnly, urids);
    instance.connectAtomPorts();
    instance.activate();
    expectValues (answerToGet (instance), normalised ({ -6.0f, 20000.0f, 1.0f }), "defaults");

    setControls (instance, {});
    expectValues (answerToGet (instance), normalised ({}), "after the ports moved");
}

TEST_F (Lv2HostTest, AValueSetWithoutARunIsInTheStateSavedRightAfter)
{
    lv2host::UridTable urids;
    lv2host::Instance instance (world, hosttest::sampleRate, uridMapOnly, urids);
    instance.connectAtomPorts();
    instance.activate();
    answerToGet (instance);
    instance.control ("amount") = -30.0f;
    const auto saved = instance.saveState (pluginUri + ":test");

    // A new instance whose ports the restore sets too; its values come from the state's block.
    lv2host::Instance restored (world, hosttest::sampleRate, uridMapOnly, urids);
    restored.connectAtomPorts();
    restored.activate();
    ASSERT_TRUE (restored.restoreState (saved)) << saved;
    expectValues (answerToGet (restored), { controls[0].normalised (-30.0), 1.0f, 0.5f }, "restored");
}

TEST_F (Lv2HostTest, MainsSavedStateRestoresAndAPortMovedAfterwardsWins)
{
    std::ifstream file (ZP44_LV2_FIXTURES "/lv2-state-790ebd6.ttl");
    std::stringstream text;
    text << file.rdbuf();
    ASSERT_FALSE (text.str().empty());

    // The block main's build saved holds Amount 0.8, LowPass 0.5 and Mix 0.3, normalised; the
    // host's ports for them, which that build did not have, stay at their defaults.
    const std::array<float, 3> saved { 0.8f, 0.5f, 0.3f };

    for (const auto restoreBeforeRun : { true, false })
    {
        const auto context = std::string (restoreBeforeRun ? "restored before the first run" : "restored after runs");
        lv2host::UridTable urids;
        lv2host::Instance instance (world, hosttest::sampleRate, uridMapOnly, urids);
        instance.connectAtomPorts();
        instance.activate();

        if (! restoreBeforeRun)
            answerToGet (instance);

        ASSERT_TRUE (instance.restoreState (text.str()));
        expectValues (answerToGet (instance), saved, context);

        instance.control ("mix") = 1.5f;
        expectValues (answerToGet (instance), { saved[0], saved[1], controls[2].normalised (1.5) }, context + ", Mix moved");
    }

    // And it sounds as the VST 2.4 build with those values.
    lv2host::UridTable urids;
    lv2host::Instance instance (world, hosttest::sampleRate, uridMapOnly, urids);
    instance.connectAtomPorts();
    std::vector<float> samples (4);
    instance.connectAudio ({ &samples[0], &samples[1] }, { &samples[2], &samples[3] });
    instance.activate();
    ASSERT_TRUE (instance.restoreState (text.str()));
    const Render render { uridMapOnly, 2, 2, { 512 }, {} };
    expectClose (renderLv2 (instance, render), renderVst2 (render, saved), 1.0e-6f, "rendered");
}

TEST_F (Lv2HostTest, EachFactoryPresetIsListedUnderItsNameAndLoadsTheBanksValues)
{
    const auto presets = world.presets();
    ASSERT_EQ (presets.size(), FactoryBank::presets.size());

    for (const auto& preset : FactoryBank::presets)
    {
        const auto found = std::find_if (presets.begin(), presets.end(), [&] (const auto& listed)
                                         { return listed.second == preset.name; });
        ASSERT_NE (found, presets.end()) << "no preset labelled " << preset.name;

        // Loaded into an instance away from the defaults: the ports the host keeps and the values
        // the plug-in then holds are the bank's.
        lv2host::UridTable urids;
        lv2host::Instance instance (world, hosttest::sampleRate, uridMapOnly, urids);
        instance.connectAtomPorts();
        instance.activate();
        setControls (instance, Settings {});
        ASSERT_TRUE (instance.loadPreset (found->first)) << found->first;
        std::array<float, 3> expected {};

        for (size_t parameter = 0; parameter < expected.size(); ++parameter)
        {
            EXPECT_FLOAT_EQ (instance.control (controls[parameter].symbol), (float) preset.values[parameter]) << preset.name << ": " << controls[parameter].symbol;
            expected[parameter] = controls[parameter].normalised (preset.values[parameter]);
        }

        expectValues (answerToGet (instance), expected, preset.name);
    }
}

TEST_F (Lv2HostTest, DamagedStateKeepsTheCurrentValues)
{
    lv2host::UridTable urids;
    lv2host::Instance instance (world, hosttest::sampleRate, uridMapOnly, urids);
    instance.connectAtomPorts();
    instance.activate();
    setControls (instance, {});
    answerToGet (instance);

    const auto good = instance.saveState (pluginUri + ":test");
    const auto blockStart = good.find ("StateBlock>");
    ASSERT_NE (blockStart, std::string::npos) << good;

    struct Case
    {
        const char* name;
        std::string text;
    };

    const Case cases[] {
        { "a block that is not ours", "@prefix atom: <http://lv2plug.in/ns/ext/atom#> .\n@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n@prefix state: <http://lv2plug.in/ns/ext/state#> .\n<urn:damaged> a pset:Preset ; state:state [ <" + pluginUri + ":StateBlock> \"AAAA\"^^atom:Chunk ] .\n" },
        { "an older build's text that is not base64", "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n@prefix state: <http://lv2plug.in/ns/ext/state#> .\n<urn:damaged> a pset:Preset ; state:state [ <" + pluginUri + ":StateString> \"%%%%\" ] .\n" },
        { "no property of ours", "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n@prefix state: <http://lv2plug.in/ns/ext/state#> .\n<urn:damaged> a pset:Preset ; state:state [ <urn:other> \"1\" ] .\n" },
    };

    for (const auto& c : cases)
    {
        instance.restoreState (c.text);
        expectValues (answerToGet (instance), normalised ({}), c.name);
    }
}
} // namespace
