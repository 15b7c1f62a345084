#include "SampleFormat.h"

const std::array<SampleFormat, 6> SampleFormat::all { { { 8, false }, { 16, false }, { 24, false }, { 32, false }, { 32, true }, { 64, true } } };

juce::String SampleFormat::describe() const
{
    return juce::String (bits) + "-bit" + (floating ? " float" : "");
}

juce::String SampleFormat::option() const
{
    return juce::String (bits) + (floating ? "f" : "");
}

bool SampleFormat::holdsExactly (const SampleFormat& other) const
{
    const auto mantissaBits = [] (const SampleFormat& format)
    { return format.floating ? (format.bits == 32 ? 24 : 53) : format.bits; };

    if (floating)
        return other.floating ? bits >= other.bits : mantissaBits (*this) >= other.bits;

    return ! other.floating && bits >= other.bits;
}

std::optional<SampleFormat> SampleFormat::parse (const juce::String& option)
{
    for (const auto& format : all)
        if (format.option() == option)
            return format;

    return std::nullopt;
}
