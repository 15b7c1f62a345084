#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <string>

namespace statetest
{
/** A state block written out by hand: magic, little-endian text length, the text, a zero byte. */
inline juce::MemoryBlock makeBlock (const std::string& text, std::optional<juce::uint32> lengthField = {}, juce::uint32 magic = 0x21324356)
{
    juce::MemoryOutputStream out;
    out.writeInt ((int) magic);
    out.writeInt ((int) lengthField.value_or ((juce::uint32) text.size()));
    out.write (text.data(), text.size());
    out.writeByte (0);
    return out.getMemoryBlock();
}
} // namespace statetest
