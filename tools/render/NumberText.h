#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** Numbers as the renderer's messages show them and its options take them. */
class NumberText final
{
public:
    /** Up to three decimals, trailing zeros dropped: "-96", "20000", "37800.5", "0.25". */
    static juce::String format (double value);

    /** A number the whole text of which is a finite decimal ("-12.5", "1e3"); nullopt for
        anything else, where juce::String::getDoubleValue would read "12abc" as 12 and "abc" as 0. */
    static std::optional<double> parse (const juce::String& text);
};
