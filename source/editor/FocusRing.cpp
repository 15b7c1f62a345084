/*
 * Strokes a rounded outline inset by its full 1.5 thickness, which leaves 0.75 clear inside the
 * area's edge.
 */
#include "FocusRing.h"

namespace
{
const juce::Colour ringColour { 0xfff3c980 };
constexpr float ringThickness = 1.5f;
constexpr float cornerSize = 8.0f;
} // namespace

void drawFocusRing (juce::Graphics& g, juce::Rectangle<int> area)
{
    g.setColour (ringColour);
    g.drawRoundedRectangle (area.toFloat().reduced (ringThickness), cornerSize, ringThickness);
}
