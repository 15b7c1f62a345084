#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <optional>

/** How a file stores each sample: a signed integer of 8 to 32 bits, or a float of 32 or 64. */
struct SampleFormat
{
    int bits = 16;
    bool floating = false;

    bool operator== (const SampleFormat& other) const { return bits == other.bits && floating == other.floating; }
    bool operator!= (const SampleFormat& other) const { return ! operator== (other); }

    /** For messages: "16-bit", "32-bit float". */
    juce::String describe() const;

    /** As --bits takes it: "16", "32f". */
    juce::String option() const;

    /** Holds every value of other without rounding: a float holds any integer of fewer
        mantissa bits, an integer only one of no more bits. */
    bool holdsExactly (const SampleFormat& other) const;

    /** The --bits values, "8" to "32" and "32f", "64f"; nullopt for any other text. */
    static std::optional<SampleFormat> parse (const juce::String& option);

    /** Every format the renderer writes, in the order --help lists them. */
    static const std::array<SampleFormat, 6> all;
};
