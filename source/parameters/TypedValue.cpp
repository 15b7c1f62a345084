#include "TypedValue.h"

namespace
{
constexpr juce::juce_wchar minusSign = 0x2212;
constexpr double kilo = 1000.0;

/** The length of the digits and one decimal separator at the start of text. */
int numberLength (const juce::String& text)
{
    auto length = 0;
    auto separatorSeen = false;

    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p, ++length)
    {
        const auto c = *p;
        const auto isSeparator = (c == '.' || c == ',') && ! separatorSeen;

        if (! juce::CharacterFunctions::isDigit (c) && ! isSeparator)
            break;

        separatorSeen = separatorSeen || isSeparator;
    }

    return length;
}
} // namespace

std::optional<double> readTypedValue (const juce::String& text, const juce::String& unit)
{
    auto rest = text.trim();
    auto sign = 1.0;

    if (rest.startsWithChar ('-') || rest.startsWithChar (minusSign))
        sign = -1.0;

    if (sign < 0.0 || rest.startsWithChar ('+'))
        rest = rest.substring (1).trimStart();

    const auto length = numberLength (rest);
    const auto number = rest.substring (0, length);

    if (! number.containsAnyOf ("0123456789"))
        return std::nullopt;

    auto suffix = rest.substring (length).trim();
    auto scale = 1.0;

    if (unit == "Hz" && suffix.startsWithIgnoreCase ("k"))
    {
        scale = kilo;
        suffix = suffix.substring (1).trimStart();
    }

    if (suffix.isNotEmpty() && ! suffix.equalsIgnoreCase (unit))
        return std::nullopt;

    return sign * scale * number.replaceCharacter (',', '.').getDoubleValue();
}
