#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <utility>
#include <vector>

/**
    The saved state: JUCE's binary XML envelope (magic, little-endian text length, the UTF-8 text,
    a zero byte) around one single-line element ZP44 whose attributes, named by parameter ID, hold
    the normalised values.

    Hosts hand back whatever bytes their projects kept, so reading checks the text before JUCE's
    XML reader sees it: that reader steps past the end of a text with a broken UTF-8 sequence or an
    open character reference, and loops for ever on a processing instruction inside an element.
    Neither function touches a parameter; both may allocate, so neither runs on the audio thread.
*/
class StateBlock final
{
public:
    /** An attribute's name (the parameter ID) and the normalised value it holds. */
    using Value = std::pair<juce::String, double>;

    /** Replaces destData's contents with the block holding the values in the given order, each
        written with 20 significant digits, so every float comes back exactly. */
    static void write (const std::vector<Value>& values, juce::MemoryBlock& destData);

    /** Reads a block: nothing when it is not a readable ZP44 element, otherwise one entry per
        requested ID, in that order. An entry is empty when its attribute is missing or not finite,
        and otherwise limited to 0..1; text that is not a number reads as 0. data may be null. */
    static std::optional<std::vector<std::optional<double>>> read (const void* data, int sizeInBytes, const juce::StringArray& ids);

private:
    StateBlock() = delete;
};
