#include "Switch.h"

#include "EditorLayout.h"
#include "FocusRing.h"

Switch::Switch()
    : filmstrip (PictureStore::Id::meterSwitch)
{
}

Switch::~Switch() = default;

void Switch::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    const juce::Rectangle<int> area (zp44::layout::meterSwitch.w, zp44::layout::meterSwitch.h);
    filmstrip.drawFrame (g, area, button.getToggleState() ? 1 : 0, zp44::layout::switchFrames);

    if (button.hasKeyboardFocus (false))
        drawFocusRing (g, area);
}
