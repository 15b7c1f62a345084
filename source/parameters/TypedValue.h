#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** Reads a number as a user types it for a value shown in unit ("dB", "Hz", "%"): an optional
    sign (the typographic minus sign U+2212 too), digits with an optional decimal point or comma,
    then optionally the unit, and for "Hz" a "k" for thousands ("1.2k", "1.2 kHz"). Blanks between
    the parts and the letters' case do not matter. Anything else, the empty text included, gives
    nullopt. Does not limit the number to any range. */
std::optional<double> readTypedValue (const juce::String& text, const juce::String& unit);
