#include "HostParameterMap.h"
#include "RecordingProcessor.h"

#include <gtest/gtest.h>

namespace
{
struct MapCase
{
    int numParameters;
    std::uint32_t bypassId;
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
    const HostParameterMap map (processor, bypass, c.bypassId);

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

// Three parameters with the bypass after them; a fourth added later takes the next id after the
// bypass; a bypass id past the parameters closes the gap.
INSTANTIATE_TEST_SUITE_P (Layouts,
                          HostParameterMapTest,
                          testing::Values (MapCase { 3, 3, { 0, 1, 2, -1 } },
                                           MapCase { 4, 3, { 0, 1, 2, -1, 3 } },
                                           MapCase { 5, 3, { 0, 1, 2, -1, 3, 4 } },
                                           MapCase { 2, 0, { -1, 0, 1 } },
                                           MapCase { 2, 7, { 0, 1, -1 } },
                                           MapCase { 0, 0, { -1 } }));
} // namespace
