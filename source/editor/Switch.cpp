#include "Switch.h"

#include "BinaryData.h"

Switch::Switch()
    : filmstrip (juce::ImageCache::getFromMemory (BinaryData::switch_png, BinaryData::switch_pngSize))
{
}

Switch::~Switch() = default;

void Switch::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    // The frame size comes from the picture, which holds exactly two frames.
    const auto w = filmstrip.getWidth();
    const auto h = filmstrip.getHeight() / 2;
    const auto frame = button.getToggleState() ? 1 : 0;
    g.drawImage (filmstrip, 0, 0, w, h, 0, frame * h, w, h);
}
