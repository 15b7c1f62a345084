// Loads the committed .vstpreset files of the factory bank into the installed VST3 build as a host
// loads a preset: the file parsed per Steinberg's preset format, its "Comp" chunk handed to the
// component's setState (through JUCE's VST3 host, which passes the IComponent state of its own
// state block there and to the controller's setComponentState). And checks that the files are
// what tools/vstpreset writes now, so a change of the bank or the state leaves no stale file.

#include "FactoryBank.h"
#include "ParameterTable.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>

namespace
{
// The preset format's layout: "VST3", version, 32 ASCII hex digits of the class id, the chunk
// list's offset; the list is "List", an entry count and per entry id, offset and size.
constexpr size_t classIdOffset = 8, listOffsetPosition = 40, headerSize = 48;

struct PresetChunks
{
    juce::String classId;
    juce::MemoryBlock component;
    bool hasController = false;
};

juce::int64 int64At (const juce::MemoryBlock& bytes, size_t position)
{
    return (juce::int64) juce::ByteOrder::littleEndianInt64 (static_cast<const char*> (bytes.getData()) + position);
}

// The chunks of a preset file, or an empty component chunk for a file that breaks the format.
PresetChunks readPreset (const juce::MemoryBlock& bytes)
{
    PresetChunks chunks;
    const auto* data = static_cast<const char*> (bytes.getData());

    if (bytes.getSize() < headerSize || std::memcmp (data, "VST3", 4) != 0 || juce::ByteOrder::littleEndianInt (data + 4) != 1)
        return chunks;

    chunks.classId = juce::String (data + classIdOffset, 32);
    const auto list = (size_t) int64At (bytes, listOffsetPosition);

    if (list + 8 > bytes.getSize() || std::memcmp (data + list, "List", 4) != 0)
        return chunks;

    const auto count = (size_t) juce::ByteOrder::littleEndianInt (data + list + 4);

    for (size_t i = 0; i < count && list + 8 + 20 * (i + 1) <= bytes.getSize(); ++i)
    {
        const auto entry = list + 8 + 20 * i;
        const auto offset = (size_t) int64At (bytes, entry + 4), size = (size_t) int64At (bytes, entry + 12);

        if (offset + size > bytes.getSize())
            continue;

        if (std::memcmp (data + entry, "Comp", 4) == 0)
            chunks.component = juce::MemoryBlock (data + offset, size);
        else if (std::memcmp (data + entry, "Cont", 4) == 0)
            chunks.hasController = true;
    }

    return chunks;
}

juce::MemoryBlock fileBytes (const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    return bytes;
}

juce::File committedFile (const FactoryBank::Preset& preset)
{
    return juce::File (ZP44_VST3_PRESET_DIR).getChildFile (juce::String (preset.name) + ".vstpreset");
}

// The parameter table's laws, from the real value to the host's normalised one.
double normalised (const ParameterTable::Entry& entry, double real)
{
    if (entry.law == ParameterTable::Law::linear)
        return (real - entry.minimum) / (entry.maximum - entry.minimum);

    return std::log (real / entry.minimum) / std::log (entry.maximum / entry.minimum);
}

// JUCE's VST3 host numbers a plug-in by a hash of the four 32-bit words of its component's class id.
int juceUniqueIdFor (const juce::String& classId)
{
    juce::uint32 value = 0;

    for (int word = 0; word < 4; ++word)
        value = value * 31 + (juce::uint32) classId.substring (word * 8, word * 8 + 8).getHexValue32();

    return (int) value;
}

// JUCE's VST3 host keeps the component's state as base64 under IComponent in its own block.
juce::MemoryBlock hostStateFor (const juce::MemoryBlock& componentState)
{
    juce::XmlElement state ("VST3PluginState");
    state.createNewChildElement ("IComponent")->addTextElement (componentState.toBase64Encoding());
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (state, block);
    return block;
}

} // namespace

// Outside the anonymous namespace, where gtest looks for it: the preset by its name.
void PrintTo (const FactoryBank::Preset& preset, std::ostream* out);
void PrintTo (const FactoryBank::Preset& preset, std::ostream* out)
{
    *out << preset.name;
}

namespace
{
class Vst3PresetTest : public ::testing::TestWithParam<FactoryBank::Preset>
{
protected:
    void SetUp() override
    {
        // The installed build, or a package's unpacked elsewhere, as the format hosting tests find it.
        const auto folder = juce::SystemStats::getEnvironmentVariable ("ZP44_VST3_DIR", "~/.vst3");
        const auto bundle = juce::File (folder).getChildFile ("ZP44.vst3");
        juce::OwnedArray<juce::PluginDescription> found;
        format.findAllTypesForFile (found, bundle.getFullPathName());
        ASSERT_EQ (found.size(), 1) << bundle.getFullPathName();
        description = *found[0];
    }

    juce::VST3PluginFormat format;
    juce::PluginDescription description;
};

TEST_P (Vst3PresetTest, LoadsTheBanksValuesAsAHostLoadsTheFile)
{
    const auto preset = GetParam();
    const auto chunks = readPreset (fileBytes (committedFile (preset)));
    ASSERT_GT (chunks.component.getSize(), 0u) << committedFile (preset).getFullPathName();
    EXPECT_EQ (juceUniqueIdFor (chunks.classId), description.uniqueId) << chunks.classId;
    EXPECT_FALSE (chunks.hasController);

    juce::String error;
    const auto instance = format.createInstanceFromDescription (description, 48000.0, 512, error);
    ASSERT_NE (instance, nullptr) << error;
    const auto state = hostStateFor (chunks.component);
    instance->setStateInformation (state.getData(), (int) state.getSize());

    const auto& parameters = instance->getParameters();
    for (size_t i = 0; i < ParameterTable::entries.size(); ++i)
        EXPECT_NEAR (parameters[(int) i]->getValue(), normalised (ParameterTable::entries[i], preset.values[i]), 1.0e-6) << i;

    // The component gives back the chunk's bytes, and the controller keeps no state of its own.
    juce::MemoryBlock saved;
    instance->getStateInformation (saved);
    const auto savedXml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
    ASSERT_NE (savedXml, nullptr);
    juce::MemoryBlock component;
    ASSERT_TRUE (component.fromBase64Encoding (savedXml->getChildElementAllSubText ("IComponent", {})));
    EXPECT_EQ (component, chunks.component);
    EXPECT_EQ (savedXml->getChildByName ("IEditController"), nullptr);
}

INSTANTIATE_TEST_SUITE_P (FactoryBank, Vst3PresetTest, ::testing::ValuesIn (FactoryBank::presets), [] (const auto& testCase)
                          { return juce::String (testCase.param.name).removeCharacters (" ").toStdString(); });

TEST (Vst3PresetFiles, AreWhatTheToolWritesNow)
{
    const juce::TemporaryFile folder;
    juce::ChildProcess tool;
    ASSERT_TRUE (tool.start (juce::StringArray { ZP44_VSTPRESET_TOOL, folder.getFile().getFullPathName() }));
    tool.waitForProcessToFinish (60000);
    ASSERT_EQ (tool.getExitCode(), 0u) << tool.readAllProcessOutput();

    const auto committed = juce::File (ZP44_VST3_PRESET_DIR).findChildFiles (juce::File::findFiles, false, "*");
    EXPECT_EQ ((size_t) committed.size(), FactoryBank::presets.size());

    for (const auto& preset : FactoryBank::presets)
    {
        const auto name = juce::String (preset.name) + ".vstpreset";
        EXPECT_EQ (fileBytes (committedFile (preset)), fileBytes (folder.getFile().getChildFile (name))) << name;
    }

    folder.getFile().deleteRecursively();
}
} // namespace
