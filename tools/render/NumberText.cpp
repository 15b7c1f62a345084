#include "NumberText.h"

#include <cmath>

juce::String NumberText::format (double value)
{
    const auto text = juce::String (value, 3).trimCharactersAtEnd ("0");
    return text.trimCharactersAtEnd (".");
}

std::optional<double> NumberText::parse (const juce::String& text)
{
    const auto trimmed = text.trim();

    if (trimmed.isEmpty() || ! trimmed.containsOnly ("0123456789+-.eE") || ! trimmed.containsAnyOf ("0123456789"))
        return std::nullopt;

    const auto value = trimmed.getDoubleValue();

    if (! std::isfinite (value))
        return std::nullopt;

    return value;
}
