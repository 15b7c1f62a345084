#include "Switch.h"

#include "BinaryData.h"
#include "FocusRing.h"

Switch::Switch()
    : filmstrip (BinaryData::switch_png, BinaryData::switch_pngSize, BinaryData::switch2x_png, BinaryData::switch2x_pngSize)
{
}

Switch::~Switch() = default;

void Switch::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    // The frame size comes from the 1x picture, which holds exactly two frames.
    const juce::Rectangle<int> area (filmstrip.getImage().getWidth(), filmstrip.getImage().getHeight() / 2);
    filmstrip.drawFrame (g, area, button.getToggleState() ? 1 : 0, 2);

    if (button.hasKeyboardFocus (false))
        drawFocusRing (g, area);
}
