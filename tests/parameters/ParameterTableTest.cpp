#include "CustomAudioParameterGeneral.h"
#include "ParameterTable.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using Entry = ParameterTable::Entry;

const Entry& entryOf (const char* stateId)
{
    return ParameterTable::entries.at (ParameterTable::indexOf (stateId));
}

// Normalised values across the range, its ends and points between frames of the knobs included.
constexpr float sweep[] = { 0.0f, 0.001f, 0.1f, 0.25f, 0.3333f, 0.5f, 0.605872f, 0.75f, 0.9375f, 0.999f, 1.0f };
} // namespace

TEST (ParameterTable, StateIdsAreUniqueAndCanBeFound)
{
    std::set<std::string> ids;

    for (size_t i = 0; i < ParameterTable::entries.size(); ++i)
    {
        EXPECT_TRUE (ids.insert (ParameterTable::entries[i].stateId).second) << ParameterTable::entries[i].stateId;
        EXPECT_EQ (ParameterTable::indexOf (ParameterTable::entries[i].stateId), i);
    }

    EXPECT_EQ (ParameterTable::indexOf ("NONE"), ParameterTable::entries.size());
}

TEST (ParameterTable, ClapIdsStepOverTheBypassAndNeverMove)
{
    EXPECT_EQ (ParameterTable::clapBypassId, 3u);
    const std::pair<size_t, std::uint32_t> pinned[] = { { 0, 0 }, { 1, 1 }, { 2, 2 }, { 3, 4 }, { 4, 5 } };

    for (const auto& [index, id] : pinned)
        EXPECT_EQ (ParameterTable::clapIdAt (index), id) << "entry " << index;

    std::set<std::uint32_t> ids { ParameterTable::clapBypassId };

    for (size_t i = 0; i < ParameterTable::entries.size(); ++i)
        EXPECT_TRUE (ids.insert (ParameterTable::clapIdAt (i)).second) << "entry " << i;
}

TEST (ParameterTable, CreatesEachParameterWithItsIdentityDefaultAndTexts)
{
    for (const auto& entry : ParameterTable::entries)
    {
        SCOPED_TRACE (entry.stateId);
        auto calls = 0;
        const auto parameter = ParameterTable::createParameter (entry, [&calls]
                                                                { ++calls; });

        EXPECT_EQ (parameter->paramID, entry.stateId);
        EXPECT_EQ (parameter->getName (100), entry.hostName);
        EXPECT_EQ (parameter->getLabel(), entry.unit);
        EXPECT_EQ (parameter->getValue(), parameter->getDefaultValue());
        EXPECT_NEAR (ParameterTable::realValueAt (entry, parameter->getDefaultValue()), entry.defaultValue, 1.0e-6 * (entry.maximum - entry.minimum));
        EXPECT_DOUBLE_EQ (ParameterTable::realValueAt (entry, 0.0f), entry.minimum);
        EXPECT_DOUBLE_EQ (ParameterTable::realValueAt (entry, 1.0f), entry.maximum);

        // What the renderer and the CLAP adapter read from the table is what the other hosts read
        // from the parameter.
        for (const auto normalised : sweep)
        {
            const auto text = parameter->getText (normalised, 1000);
            EXPECT_EQ (ParameterTable::hostText (entry, normalised, 1000), text) << normalised;
            EXPECT_EQ (ParameterTable::hostValueForText (entry, text), parameter->getValueForText (text)) << text;
        }

        parameter->setValue (0.5f);
        EXPECT_EQ (calls, 1);
    }
}

TEST (ParameterTable, WindowTextsShowAndReadTheWindowsUnits)
{
    struct Case
    {
        const char* stateId;
        float normalised;
        const char* text;
    };

    // Mix reads as a balance: fully dry -100 %, the default 0 %, fully wet 100 %.
    const Case shown[] = { { "AMOUNT", 0.9375f, "-6.00 dB" },
                           { "AMOUNT", 0.83f, "-16.32 dB" },
                           { "LP", 1.0f, "20000.000 Hz" },
                           { "LP", 0.0f, "10.000 Hz" },
                           { "MIX", 0.0f, "-100.00 %" },
                           { "MIX", 0.5f, "0.00 %" },
                           { "MIX", 0.75f, "50.00 %" },
                           { "MIX", 1.0f, "100.00 %" } };

    for (const auto& c : shown)
        EXPECT_EQ (ParameterTable::windowText (entryOf (c.stateId), c.normalised), c.text) << c.stateId << " at " << c.normalised;

    struct Typed
    {
        const char* stateId;
        const char* text;
        std::optional<float> normalised;
    };

    // Independent of the parameter classes: LowPass 1200 Hz is log10 (120) / log10 (2000).
    const Typed typed[] = { { "LP", "1.2k", 0.6298583f },
                            { "LP", "1,2 kHz", 0.6298583f },
                            { "LP", "50k", 1.0f },
                            { "AMOUNT", "-9 dB", 0.90625f },
                            { "AMOUNT", "\u22129 dB", 0.90625f },
                            { "AMOUNT", "+6", 1.0f },
                            { "MIX", "50 %", 0.75f },
                            { "MIX", "-25%", 0.375f },
                            { "MIX", "150", 1.0f },
                            { "MIX", "50 dB", std::nullopt },
                            { "AMOUNT", "loud", std::nullopt },
                            { "LP", "", std::nullopt } };

    for (const auto& c : typed)
    {
        const auto value = ParameterTable::windowValueForText (entryOf (c.stateId), juce::String (juce::CharPointer_UTF8 (c.text)));
        ASSERT_EQ (value.has_value(), c.normalised.has_value()) << c.stateId << " " << c.text;

        if (value.has_value())
        {
            EXPECT_NEAR (*value, *c.normalised, 1.0e-6f) << c.stateId << " " << c.text;
        }
    }
}

TEST (ParameterTable, EveryWindowTextReadsBackAsTheValueItShows)
{
    for (const auto& entry : ParameterTable::entries)
    {
        for (const auto normalised : sweep)
        {
            const auto text = ParameterTable::windowText (entry, normalised);
            const auto read = ParameterTable::windowValueForText (entry, text);
            ASSERT_TRUE (read.has_value()) << entry.stateId << " " << text;
            // Within what the text's decimals and the normalised value's single precision keep.
            EXPECT_NEAR (*read, normalised, 1.0e-4f) << entry.stateId << " " << text;
        }
    }
}
