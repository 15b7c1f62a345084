#pragma once

#include <juce_core/juce_core.h>

/** Numbers as the renderer's messages show them. */
class NumberText final
{
public:
    /** Up to three decimals, trailing zeros dropped: "-96", "20000", "37800.5", "0.25". */
    static juce::String format (double value);
};
