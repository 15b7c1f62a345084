/*
 * Decides whether a saved block is well formed, from the outside inwards: first the raw envelope,
 * then the text as one XML element, then the attributes and their values. Each stage relies on the
 * one before it, so the order of the checks matters. A failed check of a block only returns false;
 * it is require that ends the process.
 */
#include "FuzzChecks.h"

#include <juce_core/juce_core.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace fuzzcheck
{
namespace
{
    constexpr std::array<const char*, 3> attributeNames { "AMOUNT", "LP", "MIX" };
    constexpr unsigned char magic[] { 0x56, 0x43, 0x32, 0x21 };
    constexpr std::size_t headerSize = 8;

    // The length is stored lowest byte first: 2C 01 00 00 gives 300. The casts come before the
    // shifts so that the top byte never reaches the sign bit of an int.
    juce::uint32 lengthField (const unsigned char* bytes)
    {
        return (juce::uint32) bytes[4] | (juce::uint32) bytes[5] << 8 | (juce::uint32) bytes[6] << 16 | (juce::uint32) bytes[7] << 24;
    }

    // The size test must stay first: it keeps the later reads inside the block and the subtraction
    // from wrapping. A block of 50 bytes must state a length of 41 and hold no zero byte before
    // its last.
    bool hasWellFormedEnvelope (const unsigned char* bytes, std::size_t size)
    {
        return size > headerSize && std::memcmp (bytes, magic, sizeof (magic)) == 0
               && lengthField (bytes) == size - headerSize - 1 && bytes[size - 1] == 0
               && std::memchr (bytes + headerSize, 0, size - headerSize - 1) == nullptr;
    }

    bool isSingleLineElement (const juce::String& text)
    {
        return text.startsWith ("<ZP44 ") && text.endsWith ("\"/>") && ! text.containsAnyOf ("\r\n");
    }

    bool carriesValues (const juce::XmlElement& element, const std::array<float, 3>& values)
    {
        if (! element.hasTagName ("ZP44") || element.getNumAttributes() != (int) attributeNames.size() || element.getNumChildElements() != 0)
            return false;

        for (int i = 0; i < (int) attributeNames.size(); ++i)
        {
            // The comparison is made as float, the type of the expected values, and is exact, with
            // no tolerance.
            const auto stored = element.getAttributeValue (i).getDoubleValue();

            if (element.getAttributeName (i) != attributeNames[(size_t) i] || ! isNormalised (stored) || (float) stored != values[(size_t) i])
                return false;
        }

        return true;
    }
} // namespace

void require (bool holds, const char* property)
{
    if (! holds)
    {
        std::fprintf (stderr, "Property violated: %s\n", property);
        std::abort();
    }
}

bool isNormalised (double value)
{
    // NaN fails both comparisons and so counts as not normalised.
    return value >= 0.0 && value <= 1.0;
}

bool isWellFormedState (const void* data, std::size_t size, const std::array<float, 3>& values)
{
    const auto* bytes = static_cast<const unsigned char*> (data);

    if (data == nullptr || ! hasWellFormedEnvelope (bytes, size))
        return false;

    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (bytes + headerSize), (int) (size - headerSize - 1));
    const auto element = juce::parseXML (text);
    return isSingleLineElement (text) && element != nullptr && carriesValues (*element, values);
}
} // namespace fuzzcheck
