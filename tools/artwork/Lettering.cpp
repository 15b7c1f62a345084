/*
 * Turns text into glyph outlines of the one loaded typeface and fills them, moved so that their
 * bounds are centred on the requested point.
 */
#include "Lettering.h"

namespace artwork
{
Lettering::Lettering (const juce::File& fontFile)
{
    juce::MemoryBlock data;

    // An unreadable or empty file leaves typeface null, which is what isValid() reports.
    if (fontFile.loadFileAsData (data) && data.getSize() > 0)
        typeface = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
}

juce::Font Lettering::font (float height, float tracking) const
{
    return juce::Font (typeface).withHeight (height).withExtraKerningFactor (tracking);
}

void Lettering::draw (juce::Graphics& g, const juce::String& text, juce::Point<float> centre, const juce::Font& f, juce::Colour colour) const
{
    // Centred on the ink, not on the line box, so capitals and digits sit where they are meant to.
    juce::GlyphArrangement glyphs;
    // The position given here doesn't matter, because the translation below cancels it.
    glyphs.addLineOfText (f, text, 0.0f, 0.0f);
    juce::Path outline;
    glyphs.createPath (outline);
    const auto ink = outline.getBounds();
    g.setColour (colour);
    g.fillPath (outline, juce::AffineTransform::translation (centre.x - ink.getCentreX(), centre.y - ink.getCentreY()));
}

void Lettering::print (juce::Graphics& g, const juce::String& text, juce::Point<float> centre, const juce::Font& f, juce::Colour colour) const
{
    // The undercut goes first so that the text covers all but its lower edge.
    draw (g, text, centre.translated (0.0f, 1.0f), f, juce::Colours::black.withAlpha (0.7f));
    draw (g, text, centre, f, colour);
}
} // namespace artwork
