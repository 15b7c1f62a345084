#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
/** Text in the artwork, always set in one font file so the pictures regenerate byte for byte
        whatever fonts a machine has installed. */
class Lettering final
{
public:
    /** Loads the font; isValid() tells whether the file could be read. */
    explicit Lettering (const juce::File& fontFile);

    bool isValid() const { return typeface != nullptr; }

    /** The font at a pixel height, with extra space between letters as a fraction of the height. */
    juce::Font font (float height, float tracking = 0.0f) const;

    /** Text centred on a point, in one colour. */
    void draw (juce::Graphics& g, const juce::String& text, juce::Point<float> centre, const juce::Font& f, juce::Colour colour) const;

    /** Panel printing: the text over a soft dark undercut one pixel lower. */
    void print (juce::Graphics& g, const juce::String& text, juce::Point<float> centre, const juce::Font& f, juce::Colour colour) const;

private:
    juce::Typeface::Ptr typeface;
};
} // namespace artwork
