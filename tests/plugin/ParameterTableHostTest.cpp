// Walks the parameter table and checks every entry as the hosts see it: the built VST 2.4 library
// through the tests' own VST 2.4 host, and the built ZP44.clap through the tests' own CLAP host.
// FormatHostingTest does the same for the VST3 and LV2 builds through JUCE's hosts.

#include "ClapInstance.h"
#include "CustomAudioParameterGeneral.h"
#include "ParameterTable.h"
#include "Vst2Instance.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
using namespace claphost;

// A value inside every range and away from both ends, exact in every text's precision.
constexpr float probe = 0.25f;

float defaultOf (const ParameterTable::Entry& entry)
{
    return ParameterTable::createParameter (entry, [] {})->getDefaultValue();
}

juce::String hostText (const ParameterTable::Entry& entry, double normalised)
{
    return ParameterTable::hostText (entry, (float) normalised, 1024);
}
} // namespace

TEST (ParameterTableHosts, Vst2HostsSeeEveryEntryAtItsIndex)
{
    PluginLibrary library { ZP44_VST_LIBRARY };
    vst2host::Vst2Instance plugin (library);
    ASSERT_NE (plugin.effect, nullptr);
    const auto& entries = ParameterTable::entries;
    ASSERT_EQ (plugin.effect->numParams, (int) entries.size());

    for (int index = 0; index < (int) entries.size(); ++index)
    {
        const auto& entry = entries[(size_t) index];
        SCOPED_TRACE (entry.stateId);
        EXPECT_EQ (plugin.text (effGetParamName, index), entry.hostName);
        EXPECT_EQ (plugin.text (effGetParamLabel, index), entry.unit);
        EXPECT_EQ (plugin.dispatch (effCanBeAutomated, index), 1);
        EXPECT_FLOAT_EQ (plugin.effect->getParameter (plugin.effect, index), defaultOf (entry));
        EXPECT_EQ (plugin.text (effGetParamDisplay, index), hostText (entry, defaultOf (entry)));

        plugin.effect->setParameter (plugin.effect, index, probe);
        EXPECT_EQ (plugin.text (effGetParamDisplay, index), hostText (entry, probe));

        const auto typed = hostText (entry, 0.75);
        EXPECT_EQ (plugin.dispatch (effString2Parameter, index, 0, const_cast<char*> (typed.toRawUTF8())), 1);
        EXPECT_NEAR (plugin.effect->getParameter (plugin.effect, index), ParameterTable::hostValueForText (entry, typed), 1.0e-6f) << typed;
    }

    // The state block names every entry by its state id, in the table's order.
    void* data = nullptr;
    const auto size = plugin.dispatch (effGetChunk, 0, 0, &data);
    const auto element = juce::AudioProcessor::getXmlFromBinary (data, (int) size);
    ASSERT_NE (element, nullptr);
    ASSERT_EQ (element->getNumAttributes(), (int) entries.size());

    for (int index = 0; index < (int) entries.size(); ++index)
    {
        EXPECT_EQ (element->getAttributeName (index), entries[(size_t) index].stateId);
        EXPECT_FLOAT_EQ ((float) element->getDoubleAttribute (entries[(size_t) index].stateId), plugin.effect->getParameter (plugin.effect, index));
    }
}

TEST (ParameterTableHosts, ClapHostsSeeEveryEntryUnderItsIdAndTheBypassAtItsOwn)
{
    ClapModule module { ZP44_CLAP_MODULE };
    ClapInstance instance (module.entry);
    const auto* params = instance.extension<plugin_params_t> ("clap.params");
    ASSERT_NE (params, nullptr);
    const auto& entries = ParameterTable::entries;
    ASSERT_EQ (params->count (instance.plugin), entries.size() + 1);

    std::map<uint32_t, param_info_t> infos;

    for (uint32_t index = 0; index < params->count (instance.plugin); ++index)
    {
        param_info_t info {};
        ASSERT_TRUE (params->get_info (instance.plugin, index, &info));
        EXPECT_TRUE (infos.emplace (info.id, info).second) << "id " << info.id << " twice";
    }

    ASSERT_EQ (infos.count (ParameterTable::clapBypassId), 1u);
    EXPECT_NE (infos[ParameterTable::clapBypassId].flags & param_is_bypass, 0u);

    for (size_t index = 0; index < entries.size(); ++index)
    {
        const auto& entry = entries[index];
        SCOPED_TRACE (entry.stateId);
        const auto id = ParameterTable::clapIdAt (index);
        ASSERT_EQ (infos.count (id), 1u) << "id " << id;
        const auto& info = infos[id];

        EXPECT_STREQ (info.name, entry.hostName);
        EXPECT_EQ (info.flags & param_is_bypass, 0u);
        EXPECT_NE (info.flags & param_is_automatable, 0u);
        EXPECT_EQ (info.min_value, 0.0);
        EXPECT_EQ (info.max_value, 1.0);
        EXPECT_FLOAT_EQ ((float) info.default_value, defaultOf (entry));
        EXPECT_FLOAT_EQ ((float) instance.value (id), defaultOf (entry));

        char text[64];
        ASSERT_TRUE (params->value_to_text (instance.plugin, id, probe, text, sizeof (text)));
        EXPECT_EQ (juce::String (text), hostText (entry, probe));

        const auto typed = hostText (entry, 0.75);
        double value = -1.0;
        ASSERT_TRUE (params->text_to_value (instance.plugin, id, typed.toRawUTF8(), &value));
        EXPECT_NEAR (value, ParameterTable::hostValueForText (entry, typed), 1.0e-6) << typed;
    }
}
