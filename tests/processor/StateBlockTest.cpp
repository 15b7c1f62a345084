#include "StateBlock.h"
#include "StateBlockBytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>

namespace
{
using statetest::makeBlock;

using Stored = std::optional<std::vector<std::optional<double>>>;

const juce::StringArray ids { "AMOUNT", "LP", "MIX" };

juce::MemoryBlock write (const std::vector<double>& values)
{
    juce::MemoryBlock block;
    block.append ("left-over contents", 18);
    StateBlock::write ({ { "AMOUNT", values[0] }, { "LP", values[1] }, { "MIX", values[2] } }, block);
    return block;
}

Stored read (const juce::MemoryBlock& block)
{
    return StateBlock::read (block.getData(), (int) block.getSize(), ids);
}

std::string describe (const Stored& stored)
{
    if (! stored.has_value())
        return "refused";

    std::string text;

    for (const auto& value : *stored)
        text += value.has_value() ? std::to_string (*value) + " " : "- ";

    return text;
}
} // namespace

TEST (StateBlock, DefaultValuesGiveTheExactBlock)
{
    const std::string text = R"(<ZP44 AMOUNT="0.9375" LP="1" MIX="0.5"/>)";
    ASSERT_EQ (text.size(), 40u);
    EXPECT_EQ (write ({ 0.9375, 1.0, 0.5 }), makeBlock (text));
}

TEST (StateBlock, ValuesAreWrittenWithTwentySignificantDigits)
{
    const auto format = [] (double value)
    {
        char text[64];
        std::snprintf (text, sizeof (text), "%.20g", value);
        return std::string (text);
    };

    const std::vector<double> values { (double) 0.3f, (double) 1.0e-5f, (double) 0.05f };
    const auto expected = "<ZP44 AMOUNT=\"" + format (values[0]) + "\" LP=\"" + format (values[1]) + "\" MIX=\"" + format (values[2]) + "\"/>";
    EXPECT_EQ (write (values), makeBlock (expected));
    EXPECT_NE (expected.find (R"(MIX="0.050000000745058059692")"), std::string::npos) << expected;
    EXPECT_NE (expected.find ("e-0"), std::string::npos) << expected;
}

TEST (StateBlock, EveryFloatComesBackExactly)
{
    juce::Random random (11);

    for (int round = 0; round < 200; ++round)
    {
        const std::vector<double> values { (double) random.nextFloat(), (double) random.nextFloat(), round == 0 ? (double) 1.0e-7f : (double) random.nextFloat() };
        const auto stored = read (write (values));

        ASSERT_TRUE (stored.has_value()) << "round " << round;

        // JUCE's reader may miss the last bit of a double, never that of a float.
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ ((float) stored->at (i).value_or (-1.0), (float) values[i]) << "round " << round << ", value " << i;
    }
}

TEST (StateBlock, ReadCases)
{
    struct Case
    {
        const char* name;
        juce::MemoryBlock block;
        Stored expected;
    };

    const auto valid = std::string (R"(<ZP44 AMOUNT="0.125" LP="0.375" MIX="0.625"/>)");
    const auto validBlock = makeBlock (valid);
    const Stored validValues { { 0.125, 0.375, 0.625 } };

    const Case cases[] = {
        { "valid", validBlock, validValues },
        { "lower-case tag", makeBlock (R"(<zp44 AMOUNT="0.125" LP="0.375" MIX="0.625"/>)"), validValues },
        { "attributes in another order, extra attribute", makeBlock (R"(<ZP44 MIX="0.625" X="3" AMOUNT="0.125" LP="0.375"/>)"), validValues },
        { "missing LP", makeBlock (R"(<ZP44 AMOUNT="0.125" MIX="0.625"/>)"), Stored { { 0.125, std::nullopt, 0.625 } } },
        { "length field larger than the block", makeBlock (valid, 1000), validValues },
        { "non-number attribute", makeBlock (R"(<ZP44 AMOUNT="loud" LP="0.375" MIX="0.625"/>)"), Stored { { 0.0, 0.375, 0.625 } } },
        { "out-of-range attributes", makeBlock (R"(<ZP44 AMOUNT="5" LP="-2" MIX="1e300"/>)"), Stored { { 1.0, 0.0, 1.0 } } },
        { "non-finite attributes", makeBlock (R"(<ZP44 AMOUNT="nan" LP="inf" MIX="-inf"/>)"), Stored { { std::nullopt, std::nullopt, std::nullopt } } },
        { "only the header", juce::MemoryBlock (validBlock.getData(), 8), std::nullopt },
        { "wrong magic", makeBlock (valid, {}, 0x21324357), std::nullopt },
        { "zero length field", makeBlock (valid, 0), std::nullopt },
        { "negative length field", makeBlock (valid, 0x80000000u), std::nullopt },
        { "unparsable XML", makeBlock ("ZP44 AMOUNT=0.125"), std::nullopt },
        { "other tag", makeBlock (R"(<ZP45 AMOUNT="0.125" LP="0.375" MIX="0.625"/>)"), std::nullopt },
        { "processing instruction before text inside the element", makeBlock (R"(<ZP44 AMOUNT="0.125"><?a?>b</ZP44>)"), std::nullopt },
        { "broken UTF-8 sequence", makeBlock ("<ZP44 AMOUNT=\"0.125\" LP=\"0.375\" MIX=\"0.625\xd9\"/>"), std::nullopt },
        { "character reference open at the end", makeBlock (R"(<ZP44 AMOUNT="&#X)"), std::nullopt },
        { "character reference not closed", makeBlock (R"(<ZP44 AMOUNT="0.125" LP="0.375" MIX="0.625" X="&#x41"/>)"), std::nullopt },
        { "closed character reference", makeBlock (R"(<ZP44 AMOUNT="0.125" LP="0.375" MIX="0.625" X="&#x41;&#66;"/>)"), validValues },
    };

    for (const auto& c : cases)
        EXPECT_EQ (read (c.block), c.expected) << c.name << ": read " << describe (read (c.block));
}

TEST (StateBlock, NullDataIsRefused)
{
    EXPECT_FALSE (StateBlock::read (nullptr, 49, ids).has_value());
    EXPECT_FALSE (StateBlock::read (nullptr, 0, ids).has_value());
}
