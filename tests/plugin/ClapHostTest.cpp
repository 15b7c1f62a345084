// A CLAP host of our own, written against the published interface (ClapHostInterface.h), driving
// the built ZP44.clap and comparing it with the built VST 2.4 library.

#include "ClapInstance.h"
#include "HostTestSignal.h"
#include "Vst2Instance.h"
#include "Zp44AudioProcessor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
using namespace claphost;

// Follows the three parameters, whose ids are 0 to 2. renderVst2 needs it to tell the bypass,
// which has its own opcode there, from a parameter index.
constexpr uint32_t bypassId = 3;
// Serves as the announced maximum and as the length of the work buffers, so no block pattern may
// exceed it.
constexpr int largestBlock = 4096;

/** A value a host sets from a frame on: a parameter's normalised value or the bypass (id 3). */
struct Change
{
    // Counted from the start of the whole signal, not of a block. Lists of changes must be sorted
    // by it, because both renderers walk them once with an index that never goes back.
    int frame;
    uint32_t id;
    float value;
};

using Settings = std::array<float, 3>;

class ClapHostTest : public ::testing::Test
{
protected:
    ClapModule module { ZP44_CLAP_MODULE };
    PluginLibrary vst2Library { ZP44_VST_LIBRARY };

    template <typename Extension>
    static const Extension& extensionOf (const ClapInstance& instance, const char* id)
    {
        const auto* extension = instance.extension<Extension> (id);
        EXPECT_NE (extension, nullptr) << id;
        return *extension;
    }

    static std::vector<event_param_value_t> settingEvents (const Settings& settings)
    {
        std::vector<event_param_value_t> events;

        // The position in the array is the parameter's id, and frame 0 lets all values act at
        // once.
        for (uint32_t id = 0; id < settings.size(); ++id)
            events.push_back (ClapInstance::valueEvent (0, id, settings[id]));

        return events;
    }

    /** The input through a CLAP instance in the given block sizes in turn (0 for a size changing at
        every call), the settings set by the host's flush before activation and the changes sent as
        events at their frames. Stereo is the plug-in's own layout: most hosts never choose one. */
    static juce::AudioBuffer<float> renderClap (const entry_t& entry, int ins, int outs, const std::vector<int>& blockSizes, const Settings* settings, const std::vector<Change>& changes, bool inPlace)
    {
        ClapInstance instance (entry);
        const auto& layouts = extensionOf<plugin_audio_ports_config_t> (instance, "clap.audio-ports-config");

        if (ins == 1)
        {
            EXPECT_TRUE (layouts.select (instance.plugin, outs == 1 ? 1 : 2));
        }

        if (settings != nullptr)
            instance.flush (settingEvents (*settings));

        EXPECT_TRUE (instance.activate (hosttest::sampleRate, largestBlock));

        const auto input = hosttest::makeInput (ins);
        juce::AudioBuffer<float> output (outs, hosttest::numSamples);
        juce::AudioBuffer<float> in (2, largestBlock), out (2, largestBlock);
        size_t nextChange = 0;
        int start = 0;

        for (const auto n : hosttest::callLengths (blockSizes))
        {
            std::vector<event_param_value_t> events;

            for (; nextChange < changes.size() && changes[nextChange].frame < start + n; ++nextChange)
                events.push_back (ClapInstance::valueEvent ((uint32_t) (changes[nextChange].frame - start), changes[nextChange].id, changes[nextChange].value));

            for (int channel = 0; channel < ins; ++channel)
                in.copyFrom (channel, 0, input, channel, start, n);

            // A sentinel in every output sample the plug-in must write.
            for (int channel = 0; channel < outs; ++channel)
                juce::FloatVectorOperations::fill (out.getWritePointer (channel), 1.0e9f, n);

            auto* const* outputs = inPlace ? in.getArrayOfWritePointers() : out.getArrayOfWritePointers();
            EXPECT_EQ (instance.process (in.getArrayOfWritePointers(), (uint32_t) ins, outputs, (uint32_t) outs, (uint32_t) n, events), process_continue);

            for (int channel = 0; channel < outs; ++channel)
                output.copyFrom (channel, start, inPlace ? in : out, channel, 0, n);

            start += n;
        }

        return output;
    }

    /** The same through the VST 2.4 library in the same calls, each cut at the frames of the changes
        inside it. */
    juce::AudioBuffer<float> renderVst2 (int ins, int outs, const std::vector<int>& blockSizes, const Settings* settings, const std::vector<Change>& changes) const
    {
        vst2host::Vst2Instance plugin (vst2Library);
        EXPECT_TRUE (plugin.setArrangement (ins, outs));

        for (int index = 0; settings != nullptr && index < 3; ++index)
            plugin.effect->setParameter (plugin.effect, index, (*settings)[(size_t) index]);

        plugin.dispatch (effSetSampleRate, 0, 0, nullptr, (float) hosttest::sampleRate);
        plugin.dispatch (effSetBlockSize, 0, largestBlock);
        plugin.dispatch (effMainsChanged, 0, 1);

        const auto input = hosttest::makeInput (ins);
        juce::AudioBuffer<float> output (outs, hosttest::numSamples);
        juce::AudioBuffer<float> in (2, largestBlock), out (2, largestBlock);
        size_t nextChange = 0;
        const auto lengths = hosttest::callLengths (blockSizes);
        size_t call = 0;

        for (int start = 0, callEnd = lengths[0]; start < hosttest::numSamples;)
        {
            if (start == callEnd)
                callEnd += lengths[++call];

            for (; nextChange < changes.size() && changes[nextChange].frame <= start; ++nextChange)
            {
                const auto& change = changes[nextChange];

                if (change.id == bypassId)
                    plugin.dispatch (vst2host::setBypassOpcode, 0, change.value >= 0.5f ? 1 : 0);
                else
                    plugin.effect->setParameter (plugin.effect, (int) change.id, change.value);
            }

            auto end = callEnd;

            if (nextChange < changes.size())
                end = juce::jmin (end, changes[nextChange].frame);

            in.clear();

            for (int channel = 0; channel < ins; ++channel)
                in.copyFrom (channel, 0, input, channel, start, end - start);

            plugin.effect->processReplacing (plugin.effect, const_cast<float**> (in.getArrayOfWritePointers()), const_cast<float**> (out.getArrayOfWritePointers()), end - start);

            for (int channel = 0; channel < outs; ++channel)
                output.copyFrom (channel, start, out, channel, 0, end - start);

            start = end;
        }

        return output;
    }

    // Measures the difference against the loudest expected sample over all channels. With a peak
    // of 0.5 and a tolerance of 1.0e-6, samples may differ by 5.0e-7. The first sample beyond that
    // ends the comparison, so one mismatch does not flood the log.
    static void expectClose (const juce::AudioBuffer<float>& actual, const juce::AudioBuffer<float>& expected, float relativeTolerance)
    {
        const auto peak = expected.getMagnitude (0, expected.getNumSamples());
        // Two silent outputs would agree with each other and prove nothing, so the expected signal
        // has to be audible.
        ASSERT_GT (peak, 0.1f);

        for (int channel = 0; channel < expected.getNumChannels(); ++channel)
            for (int i = 0; i < expected.getNumSamples(); ++i)
                if (std::abs (actual.getSample (channel, i) - expected.getSample (channel, i)) > relativeTolerance * peak)
                    FAIL() << "channel " << channel << ", sample " << i << ": " << actual.getSample (channel, i) << " against " << expected.getSample (channel, i);
    }
};

TEST_F (ClapHostTest, FactoryDescribesOnePluginUnderTheAaxIdentifier)
{
    const auto* factory = static_cast<const factory_t*> (module.entry.get_factory ("clap.plugin-factory"));
    ASSERT_NE (factory, nullptr);
    // A factory the module does not offer has to be answered with null, not with the plug-in
    // factory.
    EXPECT_EQ (module.entry.get_factory ("clap.preset-discovery-factory/2"), nullptr);
    EXPECT_GE (module.entry.clap_version.major, 1u);
    ASSERT_EQ (factory->get_plugin_count (factory), 1u);

    const auto& descriptor = *factory->get_plugin_descriptor (factory, 0);
    EXPECT_STREQ (descriptor.id, ZP44_AAX_IDENTIFIER);

    // Hosts keep projects under this id: the default build's must never change.
    if (std::string (ZP44_MANUFACTURER_WEBSITE) == "https://www.belmaris.example")
    {
        EXPECT_STREQ (descriptor.id, "example.belmaris.ZP44");
    }

    EXPECT_STREQ (descriptor.name, "ZP44");
    EXPECT_STREQ (descriptor.vendor, "Belmaris");
    EXPECT_STREQ (descriptor.url, ZP44_MANUFACTURER_WEBSITE);
    EXPECT_STREQ (descriptor.version, ZP44_VERSION);
    EXPECT_STREQ (descriptor.description, "ZP44");

    std::vector<std::string> features;

    for (auto* const* feature = descriptor.features; *feature != nullptr; ++feature)
        features.emplace_back (*feature);

    EXPECT_EQ (features, (std::vector<std::string> { "audio-effect", "stereo", "mono" }));

    // No callbacks are filled in: the unknown identifier has to be refused without needing them.
    host_t host {};
    host.clap_version = { 1, 2, 0 };
    EXPECT_EQ (factory->create_plugin (factory, &host, "example.other.Plugin"), nullptr);
}

TEST_F (ClapHostTest, PortsStartStereoAndFollowTheChosenLayout)
{
    struct Layout
    {
        uint32_t ins, outs;
    };
    // Listed in the order of the configurations, so that the loop below can use one index for
    // both.
    const Layout layouts[] = { { 2, 2 }, { 1, 1 }, { 1, 2 } };

    ClapInstance instance (module.entry);
    const auto& ports = extensionOf<plugin_audio_ports_t> (instance, "clap.audio-ports");
    const auto& configs = extensionOf<plugin_audio_ports_config_t> (instance, "clap.audio-ports-config");

    // The ASSERTs inside leave just this lambda, so the test goes on with the next layout after a
    // failure.
    const auto expectPorts = [&] (const Layout& layout)
    {
        for (const auto isInput : { true, false })
        {
            SCOPED_TRACE (isInput ? "input" : "output");
            ASSERT_EQ (ports.count (instance.plugin, isInput), 1u);
            audio_port_info_t info {};
            ASSERT_TRUE (ports.get (instance.plugin, 0, isInput, &info));
            const auto channels = isInput ? layout.ins : layout.outs;
            EXPECT_EQ (info.channel_count, channels);
            EXPECT_STREQ (info.port_type, channels == 1 ? "mono" : "stereo");
            EXPECT_EQ (info.flags & 1u, 1u); // the main port
            // The pair is named by port id, so each port is tied to the port with the same id in
            // the other direction. This permits the in-place calls that renderClap makes.
            EXPECT_EQ (info.in_place_pair, info.id);
            EXPECT_FALSE (ports.get (instance.plugin, 1, isInput, &info));
        }
    };

    // Before the host chooses anything.
    expectPorts (layouts[0]);

    ASSERT_EQ (configs.count (instance.plugin), 3u);

    for (uint32_t index = 0; index < 3; ++index)
    {
        SCOPED_TRACE (index);
        audio_ports_config_t config {};
        ASSERT_TRUE (configs.get (instance.plugin, index, &config));
        EXPECT_EQ (config.input_port_count, 1u);
        EXPECT_EQ (config.output_port_count, 1u);
        EXPECT_TRUE (config.has_main_input && config.has_main_output);
        EXPECT_EQ (config.main_input_channel_count, layouts[index].ins);
        EXPECT_EQ (config.main_output_channel_count, layouts[index].outs);
        EXPECT_GT (std::strlen (config.name), 0u);

        // Chosen by the id the plug-in reported, then checked through the ports extension, to
        // prove that select changed them and did not merely succeed.
        ASSERT_TRUE (configs.select (instance.plugin, config.id));
        expectPorts (layouts[index]);
    }

    // Ids end at 2. A refused choice must leave the previous layout alone, here one channel in and
    // two out.
    EXPECT_FALSE (configs.select (instance.plugin, 3));
    expectPorts (layouts[2]);

    // Not while active: the host has sized its buffers for the current layout.
    ASSERT_TRUE (instance.activate (48000.0, 512));
    EXPECT_FALSE (configs.select (instance.plugin, 0));
    expectPorts (layouts[2]);
}

TEST_F (ClapHostTest, ParametersCarryTheVst3BuildsIdsRangesDefaultsAndTexts)
{
    struct Expected
    {
        const char* name;
        double defaultValue;
        const char* defaultText;
        const char* typed;
        double valueForTyped;
        uint32_t flags;
    };
    // The texts are in the parameter's own unit. Amount fits 96 * value - 96, so 0.9375 reads -6
    // and "-12" gives 0.875. Mix reads as twice its value. LowPass fits a logarithmic scale from
    // 10 to 20000: ln(100) / ln(2000) = 0.605872 for "1000".
    const Expected expected[] = { { "Amount", 0.9375, "-6.00", "-12", 0.875, param_is_automatable },
                                  { "LowPass", 1.0, "20000.000", "1000", 0.605872, param_is_automatable },
                                  { "Mix", 0.5, "1.00", "1.5", 0.75, param_is_automatable },
                                  { "Bypass", 0.0, "Off", "On", 1.0, param_is_automatable | param_is_bypass | param_is_stepped } };

    ClapInstance instance (module.entry);
    const auto& params = extensionOf<plugin_params_t> (instance, "clap.params");
    ASSERT_EQ (params.count (instance.plugin), 4u);

    for (uint32_t index = 0; index < 4; ++index)
    {
        SCOPED_TRACE (index);
        const auto& parameter = expected[index];
        param_info_t info {};
        ASSERT_TRUE (params.get_info (instance.plugin, index, &info));
        EXPECT_EQ (info.id, index);
        EXPECT_STREQ (info.name, parameter.name);
        EXPECT_EQ (info.flags, parameter.flags);
        EXPECT_EQ (info.min_value, 0.0);
        EXPECT_EQ (info.max_value, 1.0);
        EXPECT_DOUBLE_EQ (info.default_value, parameter.defaultValue);
        EXPECT_DOUBLE_EQ (instance.value (index), parameter.defaultValue);

        char text[64];
        ASSERT_TRUE (params.value_to_text (instance.plugin, index, parameter.defaultValue, text, sizeof (text)));
        EXPECT_STREQ (text, parameter.defaultText);

        // Lies outside the range from 0 to 1, so a call that reports success without writing a
        // result is noticed.
        double value = -1.0;
        ASSERT_TRUE (params.text_to_value (instance.plugin, index, parameter.typed, &value));
        // The tolerance allows for LowPass, whose expected value is written with six decimals.
        EXPECT_NEAR (value, parameter.valueForTyped, 1.0e-5);
    }

    // A short buffer gets a terminated prefix.
    char shortText[4];
    ASSERT_TRUE (params.value_to_text (instance.plugin, 0, 0.5, shortText, sizeof (shortText)));
    // The value 0.5 corresponds to -48; three characters and the terminator fill the four bytes
    // exactly.
    EXPECT_STREQ (shortText, "-48");

    param_info_t info {};
    double value = 0.0;
    // Positions and ids both run from 0 to 3, so 4 is the first invalid one for either call.
    EXPECT_FALSE (params.get_info (instance.plugin, 4, &info));
    EXPECT_FALSE (params.get_value (instance.plugin, 4, &value));
}

TEST_F (ClapHostTest, LatencyIsZeroAndTheTailTheResponsesLength)
{
    // The VST 2.4 build's tail in whole frames: 107.4 ms at each rate.
    const std::pair<double, uint32_t> cases[] = { { 44100.0, 4736 }, { 48000.0, 5155 }, { 96000.0, 10310 } };

    for (const auto& [sampleRate, frames] : cases)
    {
        SCOPED_TRACE (sampleRate);
        // A new instance for each rate, because the rate is fixed at activation and the tail in
        // frames depends on it: 0.1074 * 48000 = 5155.2, reported as 5155.
        ClapInstance instance (module.entry);
        ASSERT_TRUE (instance.activate (sampleRate, 512));
        EXPECT_EQ (extensionOf<plugin_frames_query_t> (instance, "clap.latency").get (instance.plugin), 0u);
        EXPECT_EQ (extensionOf<plugin_frames_query_t> (instance, "clap.tail").get (instance.plugin), frames);
    }
}

TEST_F (ClapHostTest, OutputEqualsTheVst2BuildsAtEveryBlockSize)
{
    const Settings settings[] = { { 0.9f, 0.7f, 0.65f }, { 1.0f, 0.3f, 1.0f }, { 0.5f, 1.0f, 0.2f } };
    const std::pair<int, int> layouts[] = { { 2, 2 }, { 1, 1 }, { 1, 2 } };
    const std::vector<int> blockPatterns[] = { { 1 }, { 13 }, { 512 }, { 4096 }, { 0 } };

    for (const auto* setting : { static_cast<const Settings*> (nullptr), &settings[0], &settings[1], &settings[2] })
    {
        for (const auto& [ins, outs] : layouts)
        {
            for (const auto& pattern : blockPatterns)
            {
                SCOPED_TRACE ((setting == nullptr ? std::string ("defaults") : "setting " + std::to_string (setting - settings)) + ", "
                              + std::to_string (ins) + " in " + std::to_string (outs) + " out, block " + std::to_string (pattern[0]));
                const auto inPlace = ins == outs && pattern[0] % 2 == 1;
                expectClose (renderClap (module.entry, ins, outs, pattern, setting, {}, inPlace), renderVst2 (ins, outs, pattern, setting, {}), 1.0e-6f);
            }
        }
    }
}

#ifdef ZP44_REFERENCE_DIR
// A build for another platform (Windows, under wine) against the in-process results the Linux build
// wrote: the same output at the tests' settings, whatever the block size.
TEST_F (ClapHostTest, OutputEqualsTheLinuxBuildsInProcessResults)
{
    const std::pair<int, int> layouts[] = { { 2, 2 }, { 1, 1 }, { 1, 2 } };
    const std::vector<int> blockPatterns[] = { { hosttest::blockSize }, { 13 }, { 0 } };

    for (const auto& [ins, outs] : layouts)
    {
        const auto reference = hosttest::readBuffer (juce::File (ZP44_REFERENCE_DIR).getChildFile (hosttest::referenceName (ins, outs)));
        ASSERT_EQ (reference.getNumChannels(), outs) << "no results of the Linux build in " ZP44_REFERENCE_DIR;

        for (const auto& pattern : blockPatterns)
        {
            SCOPED_TRACE (std::to_string (ins) + " in " + std::to_string (outs) + " out, block " + std::to_string (pattern[0]));
            expectClose (renderClap (module.entry, ins, outs, pattern, &hosttest::parameterValues, {}, false), reference, 1.0e-6f);
        }
    }
}
#endif

TEST_F (ClapHostTest, AChangeActsFromItsFrame)
{
    struct Case
    {
        const char* what;
        std::vector<int> blockSizes;
        std::vector<Change> changes;
    };
    // The frames avoid block boundaries where blocks are long: in blocks of 512, 1736 is offset
    // 200 and 6001 is offset 369. The case with several changes keeps all five between 1536 and
    // 2047, two of them at the same frame. A Mix of 1.5 lies above the normalised range and must
    // affect both builds alike.
    const Case cases[] = {
        { "Amount", { 512 }, { { 1736, 0, 0.5f } } },
        { "LowPass", { 512 }, { { 1736, 1, 0.3f } } },
        { "Mix", { 512 }, { { 1736, 2, 1.0f } } },
        { "bypass on and off", { 512 }, { { 1736, bypassId, 1.0f }, { 6001, bypassId, 0.0f } } },
        { "several in one block", { 512 }, { { 1601, 0, 0.7f }, { 1650, 2, 0.9f }, { 1650, 1, 0.5f }, { 1700, bypassId, 1.0f }, { 2000, bypassId, 0.0f } } },
        { "blocks of one sample", { 1 }, { { 1736, 1, 0.3f }, { 1737, 0, 0.6f } } },
        { "changing block sizes", { 0 }, { { 700, 2, 1.5f }, { 1736, 1, 0.4f }, { 3000, bypassId, 1.0f } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto expected = renderVst2 (2, 2, c.blockSizes, nullptr, c.changes);
        // Ten times the tolerance of the comparison without changes, still relative to the peak.
        expectClose (renderClap (module.entry, 2, 2, c.blockSizes, nullptr, c.changes, false), expected, 1.0e-5f);
    }
}

TEST_F (ClapHostTest, StateIsTheProcessorsStateBlock)
{
    const Settings settings { 0.25f, 0.6f, 0.8f };

    ClapInstance saved (module.entry);
    // Set through flush, without activation: saving must work on an instance that has never
    // processed.
    saved.flush (settingEvents (settings));
    const auto bytes = saved.saveState();

    Zp44AudioProcessor processor;

    for (int index = 0; index < 3; ++index)
        processor.getParameters()[index]->setValue (settings[(size_t) index]);

    juce::MemoryBlock block;
    processor.getStateInformation (block);
    // Asserted first, because memcmp reads that many bytes from both blocks.
    ASSERT_EQ (bytes.size(), block.getSize());
    EXPECT_EQ (std::memcmp (bytes.data(), block.getData(), bytes.size()), 0);

    // A fresh instance and the processor the other formats wrap both take it back.
    ClapInstance restored (module.entry);
    ASSERT_TRUE (restored.loadState (bytes));
    Zp44AudioProcessor other;
    other.setStateInformation (bytes.data(), (int) bytes.size());

    for (uint32_t id = 0; id < 3; ++id)
    {
        // Compared as float, since the settings are floats and a value like 0.6 differs in its
        // double form.
        EXPECT_FLOAT_EQ ((float) restored.value (id), settings[id]) << id;
        EXPECT_FLOAT_EQ (other.getParameters()[(int) id]->getValue(), settings[id]) << id;
    }

    // The host rereads the values; it is not told them as if the user had moved them.
    EXPECT_EQ (restored.valueRescans, 1);
    EXPECT_TRUE (restored.sent.empty());
}

TEST_F (ClapHostTest, DamagedStateKeepsTheCurrentValues)
{
    ClapInstance source (module.entry);
    const auto good = source.saveState();

    std::vector<char> wrongMagic (good);
    // XOR with a non-zero value changes the byte whatever it held before.
    wrongMagic[0] ^= 0x55;
    // Keeps the start of a valid state but not the rest, so a correct beginning must not be enough
    // to accept it.
    std::vector<char> cut (good.begin(), good.begin() + 8);
    std::vector<char> garbage (200, '\x3c');
    std::vector<char> xmlDamaged (good);
    xmlDamaged[good.size() / 2] = '\0';

    const std::vector<char> empty;

    for (const auto* bytes : std::initializer_list<const std::vector<char>*> { &wrongMagic, &cut, &garbage, &xmlDamaged, &empty })
    {
        ClapInstance instance (module.entry);
        // Far from the defaults of 0.9375, 1.0 and 0.5, so a load that fell back to the defaults
        // would fail as clearly as one that took over damaged values.
        const Settings settings { 0.1f, 0.2f, 0.3f };
        instance.flush (settingEvents (settings));
        // The result is left unchecked: what counts here is that the values survive the attempt.
        instance.loadState (*bytes);

        for (uint32_t id = 0; id < 3; ++id)
            EXPECT_FLOAT_EQ ((float) instance.value (id), settings[id]) << id;
    }
}

TEST_F (ClapHostTest, ValuesSetWhileStoppedArriveThroughFlush)
{
    ClapInstance instance (module.entry);
    // Two good values share the list with an unknown id, 9, and a NaN for Amount. The bad entries
    // must be skipped one by one without losing the others, so Amount is still at its default of
    // 0.9375 below.
    instance.flush ({ ClapInstance::valueEvent (0, 2, 0.25), ClapInstance::valueEvent (0, bypassId, 1.0), ClapInstance::valueEvent (0, 9, 0.5), ClapInstance::valueEvent (0, 0, std::nan ("")) });
    EXPECT_DOUBLE_EQ (instance.value (2), 0.25);
    EXPECT_DOUBLE_EQ (instance.value (bypassId), 1.0);
    EXPECT_DOUBLE_EQ (instance.value (0), 0.9375);

    // Out of range values are limited to the normalised range.
    instance.flush ({ ClapInstance::valueEvent (0, 1, 7.0), ClapInstance::valueEvent (0, 2, -3.0) });
    EXPECT_DOUBLE_EQ (instance.value (1), 1.0);
    // Mix was 0.25 after the first flush, so 0 shows that the value was limited and not ignored.
    EXPECT_DOUBLE_EQ (instance.value (2), 0.0);
}
} // namespace
