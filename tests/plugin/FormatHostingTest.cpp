// Loads the installed VST3 and LV2 builds through JUCE's own plug-in hosting classes. The test
// runs with HOME set to the install prefix and finds the builds in ~/.vst3 and ~/.lv2, or in the
// folders ZP44_VST3_DIR and ZP44_LV2_DIR name (a package unpacked elsewhere).

#include "HostTestSignal.h"
#include "ParameterTable.h"

#ifdef ZP44_ARCHITECTURE_DIR
    #include "ArchitectureBaseline.h"
#endif

#include <gtest/gtest.h>

namespace
{
struct FormatCase
{
    const char* name;
    std::function<std::unique_ptr<juce::AudioPluginFormat>()> makeFormat;
    // The folder the build is installed in, which the host searches first.
    juce::File folder;
    juce::String fileOrIdentifier;
    // The channel configurations (inputs, outputs) the build accepts, the default first: stereo,
    // which a host that takes the plug-in's own layout puts a track through. LV2 ports are fixed,
    // so that build has only the default.
    std::vector<std::pair<int, int>> configurations;
    // What JUCE's host reads of the version and the tail: LV2 carries neither in a way it reads.
    juce::String version;
    double tailSeconds;
    // Whether the host sees the program list: JUCE's VST3 host reads programs only through a
    // program-change parameter, which JUCE's VST3 client makes for more than one program.
    bool listsPrograms;
    // The identifiers by which hosts store automation, Amount, LowPass and Mix, then the bypass:
    // VST3 numbers them by index (JUCE's legacy IDs); LV2 by their ports' symbols.
    std::vector<juce::String> parameterIds;
    juce::String bypassId;
    // Labels and value texts of Amount, LowPass and Mix at their defaults, then of Amount at 0.5.
    // JUCE's LV2 host shows a control port's number without its unit.
    std::vector<juce::String> labels;
    std::vector<juce::String> texts;
    // How far the hosted output may lie from the in-process processor's, whichever platform built
    // the plug-in: JUCE's LV2 host hands the parameters over in its own messages.
    float tolerance;
    // The value the host sets a parameter to for one of the normalised test values.
    std::function<float (size_t index, float normalised)> hostValue;
    // The identifier of the parameter-table entry at an index, and the bypass's when the table
    // has a number of entries: JUCE's VST3 client numbers its bypass after the last parameter.
    std::function<juce::String (size_t index, const char* stateId)> entryId;
    std::function<juce::String (size_t numEntries)> bypassIdAfter;
    bool showsUnitsAndTexts;
};

float sameValue (size_t, float normalised)
{
    return normalised;
}

#if JUCE_PLUGINHOST_LV2
// LV2's control ports carry the real values, which JUCE's host spreads linearly over 0..1: the
// real value of Amount (-96..0 dB, linear), LowPass (10..20000 Hz, logarithmic) and Mix (0..2).
float lv2PortValue (size_t index, float normalised)
{
    const auto lowPass = 10.0 * std::pow (2000.0, (double) normalised);
    const double real[] { -96.0 + 96.0 * normalised, lowPass, 2.0 * normalised };
    const double minimum[] { -96.0, 10.0, 0.0 }, maximum[] { 0.0, 20000.0, 2.0 };
    return (float) ((real[index] - minimum[index]) / (maximum[index] - minimum[index]));
}
#endif

juce::File installFolder (const char* variable, const char* userFolder)
{
    const auto named = juce::SystemStats::getEnvironmentVariable (variable, {});
    return juce::File (named.isNotEmpty() ? named : juce::String (userFolder));
}

// JUCE 7's VST3 host opens a bundle by its folder on Linux, but on Windows only by the module
// file inside it, which is what a Windows host's loader ends up opening.
juce::File vst3Module (const juce::File& bundle)
{
#if JUCE_WINDOWS
    return bundle.getChildFile ("Contents/x86_64-win/ZP44.vst3");
#else
    return bundle;
#endif
}

std::vector<FormatCase> formatCases()
{
    const auto vst3Folder = installFolder ("ZP44_VST3_DIR", "~/.vst3");
    std::vector<FormatCase> cases { { "VST3", []
                                      { return std::make_unique<juce::VST3PluginFormat>(); },
                                      vst3Folder,
                                      vst3Module (vst3Folder.getChildFile ("ZP44.vst3")).getFullPathName(),
                                      { { 2, 2 }, { 1, 1 }, { 1, 2 } },
                                      "1.0.0",
                                      0.1074,
                                      false,
                                      { "0", "1", "2" },
                                      "3",
                                      { "dB", "Hz", "%" },
                                      { "-6.00", "20000.000", "1.00", "-48.00" },
                                      1.0e-6f,
                                      sameValue,
                                      [] (size_t index, const char*)
                                      { return juce::String (index); },
                                      [] (size_t numEntries)
                                      { return juce::String (numEntries); },
                                      true } };
#if JUCE_PLUGINHOST_LV2
    cases.push_back ({ "LV2", []
                       { return std::make_unique<juce::LV2PluginFormat>(); },
                       installFolder ("ZP44_LV2_DIR", "~/.lv2"),
                       ZP44_LV2_URI,
                       { { 2, 2 } },
                       "",
                       0.0,
                       false,
                       { "sym:amount", "sym:lowpass", "sym:mix" },
                       "sym:enabled",
                       { "", "", "" },
                       { "-6", "20000", "1", "-48" },
                       1.0e-5f,
                       lv2PortValue,
                       [] (size_t index, const char*)
                       { return "sym:" + juce::StringArray { "amount", "lowpass", "mix" }[(int) index]; },
                       [] (size_t)
                       { return juce::String ("sym:enabled"); },
                       false });
#endif
    return cases;
}

void PrintTo (const FormatCase& format, std::ostream* out)
{
    *out << format.name;
}

bool accepts (const FormatCase& format, std::pair<int, int> configuration)
{
    return std::find (format.configurations.begin(), format.configurations.end(), configuration) != format.configurations.end();
}

juce::AudioProcessor::BusesLayout layoutFor (int ins, int outs)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::canonicalChannelSet (ins));
    layout.outputBuses.add (juce::AudioChannelSet::canonicalChannelSet (outs));
    return layout;
}

class FormatHostingTest : public ::testing::TestWithParam<FormatCase>
{
protected:
    void SetUp() override
    {
        format = GetParam().makeFormat();
        format->searchPathsForPlugins (juce::FileSearchPath (GetParam().folder.getFullPathName()), false, false);
        juce::OwnedArray<juce::PluginDescription> found;
        format->findAllTypesForFile (found, GetParam().fileOrIdentifier);
        ASSERT_EQ (found.size(), 1) << GetParam().fileOrIdentifier;
        description = *found[0];
    }

    // Like JUCE's own plug-in host, with every bus enabled.
    std::unique_ptr<juce::AudioPluginInstance> createInstance()
    {
        juce::String error;
        auto instance = format->createInstanceFromDescription (description, hosttest::sampleRate, hosttest::blockSize, error);
        EXPECT_NE (instance, nullptr) << error;

        if (instance != nullptr)
            instance->enableAllBuses();

        return instance;
    }

    static juce::String identifierOf (juce::AudioProcessorParameter& parameter)
    {
        auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (&parameter);
        return hosted != nullptr ? hosted->getParameterID() : juce::String();
    }

    // The plug-in's own parameters, without any a host adds for bypass.
    static juce::Array<juce::AudioProcessorParameter*> pluginParameters (juce::AudioPluginInstance& instance)
    {
        auto parameters = instance.getParameters();
        parameters.removeFirstMatchingValue (instance.getBypassParameter());
        return parameters;
    }

    /** The host's value of a parameter for the test's normalised value. */
    static float testValue (int index)
    {
        return GetParam().hostValue ((size_t) index, hosttest::parameterValues[(size_t) index]);
    }

    static void setTestValues (const juce::Array<juce::AudioProcessorParameter*>& parameters)
    {
        for (int i = 0; i < parameters.size(); ++i)
            parameters[i]->setValue (testValue (i));
    }

    std::unique_ptr<juce::AudioPluginFormat> format;
    juce::PluginDescription description;
};

TEST_P (FormatHostingTest, ShowsTheIdentity)
{
    EXPECT_EQ (description.name, "ZP44");
    EXPECT_EQ (description.manufacturerName, "Belmaris");
    EXPECT_EQ (description.version, GetParam().version);
    EXPECT_FALSE (description.isInstrument);

    const auto instance = createInstance();
    ASSERT_NE (instance, nullptr);
    EXPECT_EQ (instance->getName(), "ZP44");
    EXPECT_EQ (instance->getLatencySamples(), 0);
    EXPECT_FALSE (instance->supportsDoublePrecisionProcessing());
    EXPECT_NEAR (instance->getTailLengthSeconds(), GetParam().tailSeconds, 0.001);

    if (GetParam().listsPrograms)
    {
        EXPECT_EQ (instance->getNumPrograms(), 1);
        EXPECT_EQ (instance->getProgramName (0), "Default");
    }
}

// What a host lists and the layout each bus of a new instance offers before the host applies one.
// (JUCE's LV2 host leaves the buses of a new instance disabled until it enables them.)
TEST_P (FormatHostingTest, StartsInItsDefaultLayout)
{
    const auto [ins, outs] = GetParam().configurations.front();
    EXPECT_EQ (description.numInputChannels, ins);
    EXPECT_EQ (description.numOutputChannels, outs);

    juce::String error;
    const auto instance = format->createInstanceFromDescription (description, hosttest::sampleRate, hosttest::blockSize, error);
    ASSERT_NE (instance, nullptr) << error;
    ASSERT_EQ (instance->getBusCount (true), 1);
    ASSERT_EQ (instance->getBusCount (false), 1);
    EXPECT_EQ (instance->getBus (true, 0)->getDefaultLayout(), juce::AudioChannelSet::canonicalChannelSet (ins));
    EXPECT_EQ (instance->getBus (false, 0)->getDefaultLayout(), juce::AudioChannelSet::canonicalChannelSet (outs));
}

TEST_P (FormatHostingTest, ShowsThreeParametersWithTheirTexts)
{
    const char* names[] = { "Amount", "LowPass", "Mix" };
    const auto instance = createInstance();
    ASSERT_NE (instance, nullptr);
    const auto parameters = pluginParameters (*instance);
    ASSERT_EQ (parameters.size(), 3);

    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_EQ (parameters[i]->getName (100), names[i]);
        EXPECT_EQ (parameters[i]->getLabel(), GetParam().labels[(size_t) i]);
        EXPECT_EQ (parameters[i]->getCurrentValueAsText(), GetParam().texts[(size_t) i]);
        EXPECT_TRUE (parameters[i]->isAutomatable());
    }

    parameters[0]->setValue (0.5f);
    EXPECT_EQ (parameters[0]->getCurrentValueAsText(), GetParam().texts[3]);
}

TEST_P (FormatHostingTest, KeepsTheParameterIdentifiers)
{
    const auto instance = createInstance();
    ASSERT_NE (instance, nullptr);
    std::vector<juce::String> ids;

    for (auto* parameter : pluginParameters (*instance))
        ids.push_back (identifierOf (*parameter));

    EXPECT_EQ (ids, GetParam().parameterIds);
    ASSERT_NE (instance->getBypassParameter(), nullptr);
    EXPECT_EQ (identifierOf (*instance->getBypassParameter()), GetParam().bypassId);
}

TEST_P (FormatHostingTest, ShowsEveryEntryOfTheParameterTable)
{
    const auto instance = createInstance();
    ASSERT_NE (instance, nullptr);
    const auto parameters = pluginParameters (*instance);
    const auto& entries = ParameterTable::entries;
    ASSERT_EQ ((size_t) parameters.size(), entries.size());

    for (size_t index = 0; index < entries.size(); ++index)
    {
        const auto& entry = entries[index];
        auto& parameter = *parameters[(int) index];
        SCOPED_TRACE (entry.stateId);
        EXPECT_EQ (parameter.getName (100), entry.hostName);
        EXPECT_EQ (identifierOf (parameter), GetParam().entryId (index, entry.stateId));
        EXPECT_TRUE (parameter.isAutomatable());
        EXPECT_EQ (parameter.getValue(), parameter.getDefaultValue());

        if (GetParam().showsUnitsAndTexts)
        {
            EXPECT_EQ (parameter.getLabel(), entry.unit);
            const auto defaultText = parameter.getText (parameter.getDefaultValue(), 100);
            EXPECT_NEAR (defaultText.getDoubleValue(), entry.defaultValue, 1.0e-9 * (entry.maximum - entry.minimum)) << defaultText;
        }
    }

    ASSERT_NE (instance->getBypassParameter(), nullptr);
    EXPECT_EQ (identifierOf (*instance->getBypassParameter()), GetParam().bypassIdAfter (entries.size()));
}

TEST_P (FormatHostingTest, StateRoundTrip)
{
    const auto instance = createInstance();
    ASSERT_NE (instance, nullptr);
    const auto parameters = pluginParameters (*instance);
    ASSERT_EQ (parameters.size(), 3);
    instance->prepareToPlay (hosttest::sampleRate, hosttest::blockSize);

    // JUCE's LV2 host hands parameter changes over, and learns of the plug-in's own, in the
    // messages of a processing call; a host processes between the steps.
    const auto process = [&]
    {
        const auto [ins, outs] = GetParam().configurations.front();
        hosttest::render (*instance, hosttest::makeInput (ins), outs);
    };

    setTestValues (parameters);

    process();
    juce::MemoryBlock state;
    instance->getStateInformation (state);

    for (auto* parameter : parameters)
        parameter->setValue (0.1f);

    process();
    instance->setStateInformation (state.getData(), (int) state.getSize());
    process();
    instance->releaseResources();

    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR (parameters[i]->getValue(), testValue (i), 1.0e-6f) << i;
}

TEST_P (FormatHostingTest, ProcessesLikeTheInProcessProcessor)
{
    for (const auto& [ins, outs] : GetParam().configurations)
    {
        SCOPED_TRACE (std::to_string (ins) + " in, " + std::to_string (outs) + " out");
        const auto fresh = createInstance();
        ASSERT_NE (fresh, nullptr);
        ASSERT_TRUE (fresh->setBusesLayout (layoutFor (ins, outs)));
        // JUCE's LV2 host makes a new instance when it prepares, from the state of the old one,
        // whose ports it sets only when it processes: values set before would be lost.
        fresh->prepareToPlay (hosttest::sampleRate, hosttest::blockSize);
        setTestValues (pluginParameters (*fresh));
        const auto output = hosttest::render (*fresh, hosttest::makeInput (ins), outs);
        fresh->releaseResources();

        const auto reference = hosttest::readBuffer (juce::File (ZP44_REFERENCE_DIR).getChildFile (hosttest::referenceName (ins, outs)));
        ASSERT_EQ (reference.getNumChannels(), outs);
        EXPECT_GT (output.getMagnitude (0, hosttest::numSamples), 0.1f);
        EXPECT_LE (hosttest::largestDifference (output, reference), GetParam().tolerance);
    }
}

// The host's bypass reaches the plug-in's own: the output fades to the dry input and, once bypass
// is off again, into what a never-bypassed instance gives, as the chain kept running.
TEST_P (FormatHostingTest, HostBypassFadesToTheDryInputAndBack)
{
    const auto [ins, outs] = GetParam().configurations.front();
    const auto input = hosttest::makeInput (ins);
    const auto fade = (int) (0.02 * hosttest::sampleRate);

    const auto start = [&] (bool bypassed)
    {
        auto instance = createInstance();

        if (instance != nullptr)
        {
            const auto parameters = pluginParameters (*instance);

            setTestValues (parameters);

            // JUCE's LV2 host sets its ports when it prepares, the bypass's among them.
            instance->prepareToPlay (hosttest::sampleRate, hosttest::blockSize);
            instance->getBypassParameter()->setValue (bypassed ? 1.0f : 0.0f);
        }

        return instance;
    };

    const auto bypassed = start (true);
    const auto reference = start (false);
    ASSERT_NE (bypassed, nullptr);
    ASSERT_NE (reference, nullptr);

    const auto dry = hosttest::render (*bypassed, input, outs);
    hosttest::render (*reference, input, outs);
    bypassed->getBypassParameter()->setValue (0.0f);
    const auto returned = hosttest::render (*bypassed, input, outs);
    const auto unbypassed = hosttest::render (*reference, input, outs);

    for (int channel = 0; channel < outs; ++channel)
    {
        for (int i = fade; i < hosttest::numSamples; ++i)
        {
            ASSERT_NEAR (dry.getSample (channel, i), input.getSample (juce::jmin (channel, ins - 1), i), 1.0e-7f) << "bypassed, channel " << channel << ", sample " << i;
            ASSERT_NEAR (returned.getSample (channel, i), unbypassed.getSample (channel, i), 1.0e-6f) << "returned, channel " << channel << ", sample " << i;
        }
    }

    EXPECT_GT (hosttest::largestDifference (returned, dry), 0.01f) << "processing again";
}

TEST_P (FormatHostingTest, AcceptsOnlyItsChannelConfigurations)
{
    // (A host may also switch a bus off: JUCE's VST3 client then keeps processing silence in.)
    const std::pair<int, int> candidates[] = { { 2, 1 }, { 6, 6 }, { 2, 6 }, { 2, 2 }, { 1, 2 }, { 1, 1 } };

    for (const auto& candidate : candidates)
    {
        const auto instance = createInstance();
        ASSERT_NE (instance, nullptr);
        const auto [ins, outs] = candidate;
        const auto accepted = accepts (GetParam(), candidate);
        EXPECT_EQ (instance->setBusesLayout (layoutFor (ins, outs)), accepted) << ins << " in, " << outs << " out";
        const auto expected = accepted ? candidate : GetParam().configurations.front();
        EXPECT_EQ (std::make_pair (instance->getTotalNumInputChannels(), instance->getTotalNumOutputChannels()), expected);
    }
}

#ifdef ZP44_ARCHITECTURE_DIR
// The same input at block sizes hosts differ by: each build keeps its results, and the build for
// another processor (the ARM64 build, with the x86-64 one) gives the same bits.
TEST_P (FormatHostingTest, GivesTheBaselinesBitsAtEveryBlockSize)
{
    const auto [ins, outs] = GetParam().configurations.front();

    for (const auto blockSize : { 1, 64, 4096 })
    {
        const auto name = juce::String (GetParam().name).toLowerCase() + "-block" + juce::String (blockSize);
        const auto input = baseline::input (name, [ins = ins]
                                            { return hosttest::makeInput (ins); });
        const auto instance = createInstance();
        ASSERT_NE (instance, nullptr);
        instance->prepareToPlay (hosttest::sampleRate, blockSize);
        setTestValues (pluginParameters (*instance));
        baseline::expectSameAsBaseline (name, hosttest::render (*instance, input, outs, blockSize));
        instance->releaseResources();
    }
}
#endif

INSTANTIATE_TEST_SUITE_P (Builds, FormatHostingTest, ::testing::ValuesIn (formatCases()), [] (const ::testing::TestParamInfo<FormatCase>& testCase)
                          { return std::string (testCase.param.name); });
} // namespace

int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    const juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
