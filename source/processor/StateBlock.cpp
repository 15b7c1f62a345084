#include "StateBlock.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

namespace
{
constexpr juce::uint32 xmlStateMagic = 0x21324356;
constexpr auto tagName = "ZP44";

// JUCE's XML reader loops for ever on a processing instruction followed by text inside an element.
// A state has none there (at most a declaration before its element).
bool hasInstructionInsideElement (std::string_view text)
{
    auto elementStart = text.find ('<');

    while (elementStart != std::string_view::npos && elementStart + 1 < text.size() && (text[elementStart + 1] == '?' || text[elementStart + 1] == '!'))
        elementStart = text.find ('<', elementStart + 1);

    return elementStart != std::string_view::npos && text.find ("<?", elementStart) != std::string_view::npos;
}

// JUCE's XML reader steps over the character that ends a hexadecimal character reference without
// looking at it; a reference left open at the end of the text sends it past the end. A state holds
// no references, so any that is not closed by ';' right after its digits is refused.
bool hasOpenHexReference (std::string_view text)
{
    for (auto at = text.find ("&#"); at != std::string_view::npos; at = text.find ("&#", at + 2))
    {
        if (at + 2 >= text.size() || (text[at + 2] != 'x' && text[at + 2] != 'X'))
            continue;

        auto end = at + 3;

        while (end < text.size() && std::isxdigit ((unsigned char) text[end]) != 0)
            ++end;

        if (end == text.size() || text[end] != ';')
            return true;
    }

    return false;
}

// Whether the text that getXmlFromBinary would parse is safe to hand to JUCE's XML reader.
bool hasReadableStateText (const void* data, int sizeInBytes)
{
    constexpr int headerSize = 8;

    if (sizeInBytes <= headerSize)
        return true;

    const auto lengthField = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));

    if (lengthField <= 0)
        return true;

    const std::string_view text (static_cast<const char*> (data) + headerSize, (size_t) juce::jmin (sizeInBytes - headerSize, lengthField));
    return juce::CharPointer_UTF8::isValidString (text.data(), (int) text.size()) && ! hasInstructionInsideElement (text) && ! hasOpenHexReference (text);
}

// The stored text of a normalised value: general notation, 20 significant digits, trailing
// zeros dropped, independent of the locale. juce::String (double) would write 1 as "1.0".
juce::String formatStateNumber (double value)
{
    char text[64];
    const auto result = std::to_chars (std::begin (text), std::end (text), value, std::chars_format::general, 20);
    return juce::String (text, (size_t) (result.ptr - text));
}

std::optional<double> readValue (const juce::XmlElement& element, const juce::String& id)
{
    if (! element.hasAttribute (id))
        return {};

    const auto stored = element.getDoubleAttribute (id);

    // The host is told the value the parameter takes, never NaN or one outside 0..1.
    if (! std::isfinite (stored))
        return {};

    return juce::jlimit (0.0, 1.0, stored);
}
} // namespace

void StateBlock::write (const std::vector<Value>& values, juce::MemoryBlock& destData)
{
    juce::XmlElement element (tagName);

    for (const auto& [id, value] : values)
        element.setAttribute (id, formatStateNumber (value));

    // JUCE's copyXmlToBinary would put an XML declaration in front; the stored block has none.
    const auto text = element.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
    const auto textBytes = text.getNumBytesAsUTF8();

    juce::MemoryOutputStream out (destData, false);
    out.writeInt ((int) xmlStateMagic);
    out.writeInt ((int) textBytes);
    out.write (text.toRawUTF8(), textBytes);
    out.writeByte (0);
}

std::optional<std::vector<std::optional<double>>> StateBlock::read (const void* data, int sizeInBytes, const juce::StringArray& ids)
{
    if (data == nullptr || ! hasReadableStateText (data, sizeInBytes))
        return {};

    const auto element = juce::AudioProcessor::getXmlFromBinary (data, sizeInBytes);

    if (element == nullptr || ! element->getTagName().equalsIgnoreCase (tagName))
        return {};

    std::vector<std::optional<double>> values;

    for (const auto& id : ids)
        values.push_back (readValue (*element, id));

    return values;
}
