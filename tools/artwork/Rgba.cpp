/*
 * Converts a premultiplied float colour to an 8-bit straight one by dividing by alpha, so zero
 * alpha has to return early.
 */
#include "Rgba.h"

namespace artwork
{
namespace
{
    juce::uint8 toByte (float v)
    {
        return (juce::uint8) juce::roundToInt (juce::jlimit (0.0f, 1.0f, v) * 255.0f);
    }
} // namespace

juce::Colour Rgba::toColour() const
{
    if (a <= 0.0f)
        return juce::Colours::transparentBlack;

    return juce::Colour (toByte (r / a), toByte (g / a), toByte (b / a), toByte (a));
}
} // namespace artwork
