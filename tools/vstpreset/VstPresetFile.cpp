#include "VstPresetFile.h"

namespace
{
constexpr int64_t headerSize = 4 + 4 + 32 + 8;
constexpr int64_t listEntrySize = 4 + 8 + 8;

juce::String hexCode (const char* code)
{
    return juce::String::toHexString (juce::ByteOrder::bigEndianInt (code)).paddedLeft ('0', 8).toUpperCase();
}
} // namespace

juce::String VstPresetFile::componentClassId()
{
    return "ABCDEF019182FAEB" + hexCode (ZP44_MANUFACTURER_CODE) + hexCode (ZP44_PLUGIN_CODE);
}

juce::MemoryBlock VstPresetFile::write (const juce::MemoryBlock& componentState)
{
    const auto stateSize = (int64_t) componentState.getSize();
    juce::MemoryOutputStream out;
    out.write ("VST3", 4);
    out.writeInt (1);
    out << componentClassId();
    out.writeInt64 (headerSize + stateSize);
    out << componentState;
    out.write ("List", 4);
    out.writeInt (1);
    out.write ("Comp", 4);
    out.writeInt64 (headerSize);
    out.writeInt64 (stateSize);
    return out.getMemoryBlock();
}
