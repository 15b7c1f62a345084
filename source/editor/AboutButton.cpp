#include "AboutButton.h"

#include "ActivationKey.h"
#include "FocusRing.h"

AboutButton::AboutButton()
    : juce::Button ("About")
{
    setTitle ("About");
    setInterceptsMouseClicks (false, false);
}

AboutButton::~AboutButton() = default;

bool AboutButton::keyPressed (const juce::KeyPress& key)
{
    if (! isActivationKey (key))
        return false;

    triggerClick();
    return true;
}

void AboutButton::triggerClick()
{
    // JUCE's own click is posted to the message loop and animates a press this button never shows.
    if (onClick != nullptr)
        onClick();
}

void AboutButton::paintButton (juce::Graphics& g, bool, bool)
{
    if (hasKeyboardFocus (false))
        drawFocusRing (g, getLocalBounds());
}
