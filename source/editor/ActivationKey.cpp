/*
 * Accepts a key press by comparing it with two keys.
 */
#include "ActivationKey.h"

bool isActivationKey (const juce::KeyPress& key)
{
    // Equality includes modifiers, so Shift+Space gives false.
    return key == juce::KeyPress (juce::KeyPress::spaceKey) || key == juce::KeyPress (juce::KeyPress::returnKey);
}
