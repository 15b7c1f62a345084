#include "ChainVectors.h"
#include "PortableChainVectors.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

namespace
{
// Values at the edges of the block operation's replacement and comparison: the quiet level and its
// neighbours, zeros, the smallest subnormal, infinities and NaNs of either sign.
std::vector<float> edgeValues (float level)
{
    const auto infinity = std::numeric_limits<float>::infinity();
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    return { 0.0f, -0.0f, level, -level, std::nextafter (level, 1.0f), -std::nextafter (level, 1.0f), std::nextafter (level, 0.0f), std::numeric_limits<float>::denorm_min(), 1.0f, -0.5f, std::numeric_limits<float>::max(), infinity, -infinity, nan, -nan };
}
} // namespace

// Each edge value at every position of blocks from 1 to 9 samples, so that it meets both the vector
// part and the remainder of the loop, among samples at the quiet level or among infinities that all
// become zero: the vector form says what the portable form says.
TEST (ChainVectors, BlockOperationAgreesWithThePortableFormBitForBit)
{
    const auto level = 1.0f / 16777216.0f;

    for (const auto around : { level, std::numeric_limits<float>::infinity() })
    {
        for (const auto value : edgeValues (level))
        {
            for (int length = 1; length <= 9; ++length)
            {
                for (int position = 0; position < length; ++position)
                {
                    std::vector<float> samples ((size_t) length, around);
                    samples[(size_t) position] = value;
                    auto cleaned = samples;
                    auto expected = samples;
                    const auto beyond = ChainVectors::zeroNonFiniteAndFindBeyond (cleaned.data(), length, level);
                    EXPECT_EQ (beyond, PortableChainVectors::zeroNonFiniteAndFindBeyond (expected.data(), length, level)) << value << " at " << position << " of " << length << " among " << around;
                    EXPECT_EQ (std::memcmp (cleaned.data(), expected.data(), samples.size() * sizeof (float)), 0) << value << " at " << position << " of " << length << " among " << around;
                }
            }
        }
    }
}
