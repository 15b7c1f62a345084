// A VST 2.4 host of our own, written against the fst interface, driving the built library. Where fst
// leaves an opcode unnamed, the host sends the number a VST 2.4 host sends.

#include "ArchitectureBaseline.h"
#include "AutomationScenario.h"
#include "FactoryBank.h"
#include "HostTestSignal.h"
#include "InProcessHost.h"
#include "InProcessReference.h"
#include "Vst2Instance.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace
{
using namespace vst2host;

// Each test gets a fresh fixture, which opens the library before the test body runs and closes it
// after the plug-in instances local to that body are gone.
class Vst2HostTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // hostVersion outlives the fixture, and one test sets it to 0. Restoring it here, which
        // also happens after a failed assertion, keeps later tests from being refused.
        hostVersion = 2400;
    }

    PluginLibrary library { ZP44_VST_LIBRARY };
};

TEST_F (Vst2HostTest, EntryPointRefusesAHostWithoutAVersion)
{
    hostVersion = 0;
    // The entry point is called directly because the expected result is no effect at all.
    EXPECT_EQ (library.function<PluginMain> ("VSTPluginMain") (hostCallback), nullptr);
}

TEST_F (Vst2HostTest, EffectCarriesTheIdentity)
{
    Vst2Instance plugin (library);
    ASSERT_NE (plugin.effect, nullptr);
    const auto& effect = *plugin.effect;

    EXPECT_EQ (effect.magic, kEffectMagic);
    EXPECT_EQ (effect.numPrograms, (int) FactoryBank::presets.size());
    EXPECT_EQ (effect.numParams, 3);
    EXPECT_EQ (effect.numInputs, 2);
    EXPECT_EQ (effect.numOutputs, 2);
    // Has-editor, can-replace and program chunks; neither double replacing nor "no sound in stop",
    // which a tail of 0 would have set.
    EXPECT_EQ (effect.flags, effFlagsHasEditor | effFlagsCanReplacing | effFlagsProgramChunks);
    EXPECT_EQ (effect.initialDelay, 0);
    EXPECT_EQ (effect.uniqueID, CCONST ('Z', 'p', '4', '4'));
    EXPECT_EQ (effect.version, 100);
    EXPECT_EQ (plugin.arrangement(), std::make_pair (2, 2));
}

TEST_F (Vst2HostTest, DispatcherAnswersWithThePluginsValues)
{
    Vst2Instance plugin (library);
    plugin.dispatch (effSetSampleRate, 0, 0, nullptr, 48000.0f);

    EXPECT_EQ (plugin.text (effGetEffectName), "ZP44");
    EXPECT_EQ (plugin.text (effGetProductString), "ZP44");
    EXPECT_EQ (plugin.text (effGetVendorString), "Belmaris");
    EXPECT_EQ (plugin.dispatch (effGetVendorVersion), 100);
    EXPECT_EQ (plugin.dispatch (effGetVstVersion), 2400);
    EXPECT_EQ (plugin.dispatch (effGetPlugCategory), kPlugCategEffect);
    EXPECT_EQ (plugin.text (effGetProgramNameIndexed), "Default");
}

// The expected counts are 0.1074 s times the rate with the fraction dropped: 48000 gives 5155.2,
// so 5155. A tail fixed in samples would fail at two of the three rates.
TEST_F (Vst2HostTest, TailIsTheResponsesLengthInSamples)
{
    // The response rings for 107.4 ms whatever the rate.
    const std::pair<float, t_fstPtrInt> cases[] = { { 44100.0f, 4736 }, { 48000.0f, 5155 }, { 96000.0f, 10310 } };

    for (const auto& [sampleRate, samples] : cases)
    {
        Vst2Instance plugin (library);
        plugin.dispatch (effSetSampleRate, 0, 0, nullptr, sampleRate);
        EXPECT_EQ (plugin.dispatch (getTailSizeOpcode), samples) << sampleRate << " Hz";
    }
}

// Checks each parameter's text in both directions. The display is read first, while the default
// still stands; then a typed text is sent and the resulting normalised value read back.
TEST_F (Vst2HostTest, ParametersShowNamesLabelsAndTexts)
{
    struct Expected
    {
        const char* name;
        const char* label;
        const char* display;
        const char* typed;
        // The values follow from the ranges. Amount is linear over 96 dB, so -12 gives 1 - 12/96 =
        // 0.875. LowPass is logarithmic from 10 to 20000 Hz, so 1000 gives ln(100)/ln(2000) =
        // 0.605872. Mix runs from 0 to 2, so 1.5 gives 0.75.
        float valueForTyped;
    };
    const Expected expected[] = { { "Amount", "dB", "-6.00", "-12", 0.875f },
                                  { "LowPass", "Hz", "20000.000", "1000", 0.605872f },
                                  { "Mix", "%", "1.00", "1.5", 0.75f } };

    Vst2Instance plugin (library);

    for (int index = 0; index < 3; ++index)
    {
        SCOPED_TRACE (index);
        const auto& parameter = expected[index];
        EXPECT_EQ (plugin.text (effGetParamName, index), parameter.name);
        EXPECT_EQ (plugin.text (effGetParamLabel, index), parameter.label);
        EXPECT_EQ (plugin.text (effGetParamDisplay, index), parameter.display);
        EXPECT_EQ (plugin.dispatch (effCanBeAutomated, index), 1);
        EXPECT_EQ (plugin.dispatch (effString2Parameter, index, 0, const_cast<char*> (parameter.typed)), 1);
        EXPECT_NEAR (plugin.effect->getParameter (plugin.effect, index), parameter.valueForTyped, 1.0e-5f);
    }

    // The opposite direction, from value to text: 96 * (0.5 - 1) = -48 dB.
    plugin.effect->setParameter (plugin.effect, 0, 0.5f);
    EXPECT_EQ (plugin.text (effGetParamDisplay, 0), "-48.00");
}

TEST_F (Vst2HostTest, OffersOnlyTheThreeChannelConfigurations)
{
    struct Case
    {
        int ins, outs;
        bool accepted;
    };
    // The refused layout comes first, so it is tried against the default of 2 in and 2 out. The
    // accepted ones then follow on the same instance, which also tests changing from one layout to
    // another.
    const Case cases[] = { { 2, 1, false }, { 1, 2, true }, { 1, 1, true }, { 2, 2, true } };

    Vst2Instance plugin (library);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.ins) + " in, " + std::to_string (c.outs) + " out");
        // Kept because a refused request must leave the earlier arrangement in force.
        const auto before = plugin.arrangement();
        EXPECT_EQ (plugin.setArrangement (c.ins, c.outs), c.accepted);
        EXPECT_EQ (plugin.arrangement(), c.accepted ? std::make_pair (c.ins, c.outs) : before);
    }
}

// A host reads each pin's properties into the structure it allocates, in the published layout.
struct PinProperties
{
    // Field order and sizes are a binary contract with the plug-in, which writes through a bare
    // pointer. They add up to 128 bytes without padding.
    char label[64];
    int32_t flags;
    int32_t arrangementType;
    char shortLabel[8];
    char future[48];
};

TEST_F (Vst2HostTest, PinsAnswerActiveSpeakerValidAndTheirPairing)
{
    constexpr int getInputPropertiesOpcode = 33;
    constexpr int getOutputPropertiesOpcode = 34;
    constexpr int32_t pinIsActive = 1, pinIsStereo = 2, pinUseSpeaker = 4;
    constexpr int32_t arrangementMono = 0, arrangementStereo = 1;

    struct Case
    {
        const char* name;
        // False leaves the instance as it was created, so the default layout is tested without a
        // request for it.
        bool setsLayout;
        int ins, outs;
    };
    const Case cases[] = { { "default", false, 2, 2 }, { "2 in, 2 out", true, 2, 2 }, { "1 in, 2 out", true, 1, 2 }, { "1 in, 1 out", true, 1, 1 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Vst2Instance plugin (library);

        if (c.setsLayout)
        {
            ASSERT_TRUE (plugin.setArrangement (c.ins, c.outs));
        }

        for (const auto& [opcode, numPins] : { std::pair { getInputPropertiesOpcode, c.ins }, std::pair { getOutputPropertiesOpcode, c.outs } })
        {
            // Goes one pin past the end, because the plug-in must answer 0 for a pin that does not
            // exist.
            for (int pin = 0; pin < numPins + 1; ++pin)
            {
                SCOPED_TRACE ((opcode == getInputPropertiesOpcode ? "input " : "output ") + std::to_string (pin));
                PinProperties properties;
                // Fills the structure with a pattern that matches no expected value, so a field
                // the plug-in leaves unwritten fails the checks.
                std::memset (&properties, 0x7f, sizeof (properties));
                const auto answered = plugin.dispatch (opcode, pin, 0, &properties);

                if (pin == numPins)
                {
                    EXPECT_EQ (answered, 0);
                    continue;
                }

                EXPECT_EQ (answered, 1);
                // Only the first pin of a stereo pair carries the stereo flag: its flags are 1 + 4
                // + 2 = 7, while the second pin and a mono pin have 5.
                const auto firstOfPair = numPins == 2 && pin == 0;
                EXPECT_EQ (properties.flags, pinIsActive | pinUseSpeaker | (firstOfPair ? pinIsStereo : 0));
                EXPECT_EQ (properties.arrangementType, numPins == 2 ? arrangementStereo : arrangementMono);
            }
        }
    }
}

TEST_F (Vst2HostTest, CanDoTable)
{
    struct Case
    {
        const char* query;
        // 1 means yes, -1 means no and 0 means the plug-in does not know the query. The type is
        // pointer-sized, so a 32-bit answer with its top bit set is compared sign-extended:
        // 0xbeef0000 becomes -1091633152.
        t_fstPtrInt answer;
    };
    const Case cases[] = { { "receiveVstEvents", -1 }, { "receiveVstMidiEvent", -1 }, { "receiveVstMidiEvents", -1 }, { "sendVstEvents", -1 }, { "sendVstMidiEvent", -1 }, { "sendVstMidiEvents", -1 }, { "receiveVstTimeInfo", 1 }, { "conformsToWindowRules", 1 }, { "bypass", 1 }, { "openCloseAnyThread", -1 }, { "MPE", 0 }, { "offline", 0 }, { "", 0 },
                           // JUCE 7's additions for hosts that scale windows and for REAPER's extensions.
                           { "supportsViewDpiScaling", 1 },
                           { "hasCockosExtensions", (t_fstPtrInt) (int32_t) 0xbeef0000u } };

    Vst2Instance plugin (library);

    for (const auto& c : cases)
        EXPECT_EQ (plugin.canDo (c.query), c.answer) << c.query;
}

// Saves the state, changes all three parameters and restores it, once for the bank (0) and once
// for the single program (1). Both forms must give a block of the same size and bring back the
// same values.
TEST_F (Vst2HostTest, ChunksCarryTheStateBlock)
{
    Vst2Instance plugin (library);

    for (int programOnly = 0; programOnly < 2; ++programOnly)
    {
        SCOPED_TRACE (programOnly);
        void* data = nullptr;
        const auto size = plugin.dispatch (effGetChunk, programOnly, 0, &data);
        ASSERT_EQ (size, 49);
        // Copies the bytes out of the plug-in's own memory, so the saved state cannot change along
        // with the parameters below.
        const std::vector<char> saved ((const char*) data, (const char*) data + size);
        EXPECT_EQ (std::memcmp (saved.data(), "VC2!", 4), 0);

        // 0.1 differs from all three saved values, so a restore that does nothing is noticed.
        for (int index = 0; index < 3; ++index)
            plugin.effect->setParameter (plugin.effect, index, 0.1f);

        plugin.dispatch (effSetChunk, programOnly, size, const_cast<char*> (saved.data()));
        // These are the defaults in normalised form: -6 dB is 1 - 6/96 = 0.9375, 20000 Hz is the
        // top of its range and a mix of 1.00 is the middle of 0 to 2.
        EXPECT_FLOAT_EQ (plugin.effect->getParameter (plugin.effect, 0), 0.9375f);
        EXPECT_FLOAT_EQ (plugin.effect->getParameter (plugin.effect, 1), 1.0f);
        EXPECT_FLOAT_EQ (plugin.effect->getParameter (plugin.effect, 2), 0.5f);
    }
}

TEST_F (Vst2HostTest, ProgramsAreTheFactoryBankAndLeaveTheChunkAsTheValuesMakeIt)
{
    const auto chunkOf = [] (Vst2Instance& instance)
    {
        void* data = nullptr;
        const auto size = instance.dispatch (effGetChunk, 0, 0, &data);
        return std::vector<char> ((const char*) data, (const char*) data + size);
    };

    Vst2Instance plugin (library);
    const auto fresh = chunkOf (plugin);
    const auto& presets = FactoryBank::presets;
    EXPECT_EQ (plugin.dispatch (effGetProgram), 0);

    // The defaults last, which must give a fresh instance's chunk back.
    for (auto index = (int) presets.size(); --index >= 0;)
    {
        const auto& preset = presets[(size_t) index];
        SCOPED_TRACE (preset.name);
        EXPECT_EQ (plugin.text (effGetProgramNameIndexed, index), preset.name);
        plugin.dispatch (effSetProgram, 0, index);
        EXPECT_EQ (plugin.dispatch (effGetProgram), index);
        EXPECT_EQ (plugin.text (effGetProgramName), preset.name);

        // The session's chunk is the state block of the values, as if the host had set them.
        Vst2Instance same (library);

        for (int parameter = 0; parameter < 3; ++parameter)
        {
            const auto value = FactoryBank::normalisedValue (preset, (size_t) parameter);
            EXPECT_FLOAT_EQ (plugin.effect->getParameter (plugin.effect, parameter), value) << parameter;
            same.effect->setParameter (same.effect, parameter, value);
        }

        EXPECT_EQ (chunkOf (plugin), chunkOf (same));
    }

    EXPECT_EQ (chunkOf (plugin), fresh);

    // A program the bank does not have changes nothing.
    plugin.dispatch (effSetProgram, 0, (t_fstPtrInt) presets.size());
    plugin.dispatch (effSetProgram, 0, -1);
    EXPECT_EQ (chunkOf (plugin), fresh);
}

// Layout, parameter values and start follow the order in which the in-process reference is set up,
// so both sides begin from the same state and the outputs can be compared sample by sample.
TEST_F (Vst2HostTest, ProcessesLikeTheInProcessProcessor)
{
    const std::pair<int, int> layouts[] = { { 2, 2 }, { 1, 2 }, { 1, 1 } };

    for (const auto& [ins, outs] : layouts)
    {
        SCOPED_TRACE (std::to_string (ins) + " in, " + std::to_string (outs) + " out");
        Vst2Instance plugin (library);
        ASSERT_TRUE (plugin.setArrangement (ins, outs));

        for (int index = 0; index < 3; ++index)
            plugin.effect->setParameter (plugin.effect, index, hosttest::parameterValues[(size_t) index]);

        // Asking for double precision leaves the plug-in in single precision.
        EXPECT_EQ (plugin.dispatch (effSetProcessPrecision, 0, kVstProcessPrecision64), 1);
        // The flag must stay clear, since a host that saw it could send double-precision buffers.
        EXPECT_EQ (plugin.effect->flags & effFlagsCanDoubleReplacing, 0);
        plugin.start();

        const auto output = plugin.render (hosttest::makeInput (ins), outs);
        const auto expected = renderInProcess (ins, outs);
        // Two silent outputs would also agree, so the level is checked before the difference.
        EXPECT_GT (output.getMagnitude (0, hosttest::numSamples), 0.1f);
        EXPECT_LE (hosttest::largestDifference (output, expected), 1.0e-6f);
    }
}

// The same input at block sizes hosts differ by: each build keeps its results, and the build for
// another processor (the ARM64 build, with the x86-64 one) gives the same bits.
class Vst2BlockSizeTest : public Vst2HostTest,
                          public ::testing::WithParamInterface<int>
{
};

TEST_P (Vst2BlockSizeTest, GivesTheBaselinesBits)
{
    const auto blockSize = GetParam();
    const auto name = "vst2-block" + juce::String (blockSize);
    const auto input = baseline::input (name, []
                                        { return hosttest::makeInput (2); });
    Vst2Instance plugin (library);
    ASSERT_TRUE (plugin.setArrangement (2, 2));

    for (int index = 0; index < 3; ++index)
        plugin.effect->setParameter (plugin.effect, index, hosttest::parameterValues[(size_t) index]);

    plugin.start (blockSize);
    baseline::expectSameAsBaseline (name, plugin.render (input, 2, blockSize));
}

INSTANTIATE_TEST_SUITE_P (BlockSizes, Vst2BlockSizeTest, ::testing::Values (1, 64, 4096));

// Bypass is switched on before processing starts, so the output has to equal the input from the
// first sample. The comparison allows no tolerance.
TEST_F (Vst2HostTest, BypassPassesTheInputUnchanged)
{
    Vst2Instance plugin (library);
    EXPECT_EQ (plugin.dispatch (setBypassOpcode, 0, 1), 1);
    plugin.start();

    const auto input = hosttest::makeInput (2);
    EXPECT_EQ (hosttest::largestDifference (plugin.render (input, 2), input), 0.0f);
}
// The automation scenarios played through the library as a VST 2.4 host plays them.
class Vst2AutomationHost final : public automationtest::Host
{
public:
    // The library is only borrowed and must outlive this host. The tests pass the fixture's own.
    explicit Vst2AutomationHost (const PluginLibrary& library)
        : plugin (library)
    {
    }

    void prepare (int blockSize) override
    {
        // Rate and block size are sent before effMainsChanged switches processing on, because a
        // plug-in prepares itself with the values it has at that moment.
        plugin.dispatch (effSetSampleRate, 0, 0, nullptr, (float) automationtest::sampleRate);
        plugin.dispatch (effSetBlockSize, 0, blockSize);
        plugin.dispatch (effMainsChanged, 0, 1);
        output.setSize (2, blockSize);
    }

    void setParameter (int index, float normalised) override
    {
        // VST 2.4 gives a parameter change no position within a block, so the value applies from
        // the next process call.
        plugin.effect->setParameter (plugin.effect, index, normalised);
    }

    // A host tells the plug-in when its bypass button changes.
    void setBypass (bool shouldBeBypassed) override
    {
        // Only a change is sent, so repeated calls with the same state never reach the plug-in. A
        // first call with false sends nothing either, since bypassed starts out false.
        if (shouldBeBypassed != bypassed)
        {
            EXPECT_EQ (plugin.dispatch (setBypassOpcode, 0, shouldBeBypassed ? 1 : 0), 1);
        }

        bypassed = shouldBeBypassed;
    }

    // Renders into a separate buffer and copies the result back, because the scenarios expect it
    // in the block they passed in. The block must have at least two channels.
    void process (juce::AudioBuffer<float>& block) override
    {
        const auto n = block.getNumSamples();
        // The last argument keeps the existing memory when a block is smaller. Old samples need no
        // clearing, as processReplacing overwrites them.
        output.setSize (2, n, false, false, true);
        plugin.effect->processReplacing (plugin.effect, const_cast<float**> (block.getArrayOfWritePointers()), const_cast<float**> (output.getArrayOfWritePointers()), n);

        for (int channel = 0; channel < 2; ++channel)
            block.copyFrom (channel, 0, output, channel, 0, n);
    }

private:
    // Lives as long as the host, so parameter, bypass and audio state carry over from one block to
    // the next.
    Vst2Instance plugin;
    juce::AudioBuffer<float> output;
    bool bypassed = false;
};

TEST_F (Vst2HostTest, AutomationRampsLeaveNoArtefacts)
{
    // The scenarios receive a factory rather than a host, so each one they ask for is a new
    // plug-in instance with no state left from an earlier pass.
    automationtest::expectCleanRamps ([this]
                                      { return std::make_unique<Vst2AutomationHost> (library); });
}

TEST_F (Vst2HostTest, StepsSoundTheSameAtEveryBlockSize)
{
    automationtest::expectSameAtEveryBlockSize ([this]
                                                { return std::make_unique<Vst2AutomationHost> (library); });
}

// The first factory makes the hosted library and the second an in-process host that never sleeps,
// which serves as the reference.
TEST_F (Vst2HostTest, SleepingOnSilenceSoundsLikeNeverSleeping)
{
    automationtest::expectSameAsNeverSleeping ([this]
                                               { return std::make_unique<Vst2AutomationHost> (library); },
                                               []
                                               { return InProcessHost::neverSleeping(); });
}

// Complements the exact bypass test above, which never switches while audio is running.
TEST_F (Vst2HostTest, BypassOpcodeFadesToTheDryInputAndBack)
{
    automationtest::expectCleanBypass ([this]
                                       { return std::make_unique<Vst2AutomationHost> (library); });
}
} // namespace
