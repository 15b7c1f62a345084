#include "HostParameterMap.h"
#include "RecordingProcessor.h"

#include <gtest/gtest.h>

namespace
{
// A rule as the products' tables give them: the bypass at 3 and later parameters stepping over it.
std::uint32_t stepOverThree (size_t index)
{
    return index < 3 ? (std::uint32_t) index : (std::uint32_t) index + 1;
}

// The bypass first.
std::uint32_t afterTheBypass (size_t index)
{
    return (std::uint32_t) index + 1;
}

struct MapCase
{
    int numParameters;
    std::uint32_t bypassId;
    HostParameterMap::IdRule rule;
    // Per id, the processor's parameter index it names, -1 for the bypass.
    std::vector<int> indexOfId;
};

class HostParameterMapTest : public testing::TestWithParam<MapCase>
{
};

TEST_P (HostParameterMapTest, EveryIdNamesOneParameterAndTheBypassKeepsItsId)
{
    const auto& c = GetParam();
    RecordingProcessor processor (c.numParameters);
    juce::AudioParameterBool bypass { juce::ParameterID { "byps", 1 }, "Bypass", false };
    const HostParameterMap map (processor, bypass, c.bypassId, c.rule);

    ASSERT_EQ (map.size(), c.indexOfId.size());

    for (std::uint32_t id = 0; id < map.size(); ++id)
    {
        SCOPED_TRACE (id);
        const auto index = c.indexOfId[id];
        EXPECT_EQ (map.isBypass (id), index < 0);

        if (index < 0)
        {
            EXPECT_EQ (map.find (id), &bypass);
            continue;
        }

        EXPECT_EQ (map.find (id), processor.getParameters()[index]);
        EXPECT_EQ (map.idOf (index), id);
    }

    EXPECT_EQ (map.find (map.size()), nullptr);
    EXPECT_EQ (map.find (0xffffffffu), nullptr);
}

// Three parameters with the bypass after them; a fourth and a fifth added later take the next ids
// after the bypass; a bypass in front.
INSTANTIATE_TEST_SUITE_P (Layouts,
                          HostParameterMapTest,
                          testing::Values (MapCase { 3, 3, stepOverThree, { 0, 1, 2, -1 } },
                                           MapCase { 4, 3, stepOverThree, { 0, 1, 2, -1, 3 } },
                                           MapCase { 5, 3, stepOverThree, { 0, 1, 2, -1, 3, 4 } },
                                           MapCase { 2, 0, afterTheBypass, { -1, 0, 1 } },
                                           MapCase { 0, 0, afterTheBypass, { -1 } }));
} // namespace
