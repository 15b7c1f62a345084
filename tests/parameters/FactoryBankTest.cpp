#include "FactoryBank.h"

#include "CustomAudioParameterGeneral.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
TEST (FactoryBank, PresetsAreNamedDescribedAndInsideEveryRange)
{
    std::set<std::string> names;

    for (const auto& preset : FactoryBank::presets)
    {
        SCOPED_TRACE (preset.name);
        // VST 2.4 hosts keep 24 characters of a program's name.
        EXPECT_LE (std::string (preset.name).size(), 24u);
        EXPECT_TRUE (names.insert (preset.name).second) << "twice";
        EXPECT_GT (std::string (preset.description).size(), 0u);

        for (size_t i = 0; i < ParameterTable::entries.size(); ++i)
        {
            const auto& entry = ParameterTable::entries[i];
            EXPECT_GE (preset.values[i], entry.minimum) << entry.stateId;
            EXPECT_LE (preset.values[i], entry.maximum) << entry.stateId;

            // The parameter holds the preset's own value, as its host text shows.
            const auto normalised = FactoryBank::normalisedValue (preset, i);
            EXPECT_NEAR (ParameterTable::realValueAt (entry, normalised), preset.values[i], 1.0e-4 * (entry.maximum - entry.minimum)) << entry.stateId;
        }
    }
}

TEST (FactoryBank, TheFirstPresetIsTheDefaults)
{
    for (size_t i = 0; i < ParameterTable::entries.size(); ++i)
    {
        const auto parameter = ParameterTable::createParameter (ParameterTable::entries[i], [] {});
        EXPECT_EQ (FactoryBank::normalisedValue (FactoryBank::presets.front(), i), parameter->getDefaultValue()) << ParameterTable::entries[i].stateId;
    }
}
} // namespace
