#include "ChainVectors.h"
#include "PortableChainVectors.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

namespace
{
// Values at the edges of both block operations: the quiet level and its neighbours, zeros, the
// smallest subnormal, infinities and NaNs of either sign.
std::vector<float> edgeValues (float level)
{
    const auto infinity = std::numeric_limits<float>::infinity();
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    return { 0.0f, -0.0f, level, -level, std::nextafter (level, 1.0f), -std::nextafter (level, 1.0f), std::nextafter (level, 0.0f), std::numeric_limits<float>::denorm_min(), 1.0f, -0.5f, std::numeric_limits<float>::max(), infinity, -infinity, nan, -nan };
}
} // namespace

// Each edge value alone at every position of blocks from 0 to 9 samples, so that it meets both the
// vector part and the remainder of the loops: the vector form says what the portable form says.
TEST (ChainVectors, BlockOperationsAgreeWithThePortableFormBitForBit)
{
    const auto level = 1.0f / 16777216.0f;

    for (const auto value : edgeValues (level))
    {
        for (int length = 0; length <= 9; ++length)
        {
            for (int position = 0; position < length; ++position)
            {
                std::vector<float> samples ((size_t) length, level);
                samples[(size_t) position] = value;
                EXPECT_EQ (ChainVectors::anyBeyond (samples.data(), length, level), PortableChainVectors::anyBeyond (samples.data(), length, level))
                    << value << " at " << position << " of " << length;

                auto cleaned = samples;
                auto expected = samples;
                ChainVectors::zeroNonFinite (cleaned.data(), length);
                PortableChainVectors::zeroNonFinite (expected.data(), length);
                EXPECT_EQ (std::memcmp (cleaned.data(), expected.data(), samples.size() * sizeof (float)), 0) << value << " at " << position << " of " << length;
            }
        }
    }
}
