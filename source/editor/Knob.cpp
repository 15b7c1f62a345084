#include "Knob.h"

namespace
{
constexpr double arrowStep = 0.01;
constexpr double fineStep = 0.001;
constexpr double pageStep = 0.1;
} // namespace

Knob::Knob (const juce::String& name)
    : juce::Slider (name)
{
    // Keys belong to the host (Space is its transport) until the user tabs to a knob.
    setWantsKeyboardFocus (true);
    setMouseClickGrabsKeyboardFocus (false);
}

Knob::~Knob() = default;

bool Knob::keyPressed (const juce::KeyPress& key)
{
    const auto modifiers = key.getModifiers();

    if (modifiers.isCtrlDown() || modifiers.isAltDown() || modifiers.isCommandDown())
        return false;

    if (key.isKeyCode (juce::KeyPress::homeKey) || key.isKeyCode (juce::KeyPress::deleteKey))
    {
        moveTo (getDoubleClickReturnValue());
        return true;
    }

    const auto step = stepFor (key);

    if (! step.has_value())
        return false;

    moveTo (getValue() + *step * (getMaximum() - getMinimum()));
    return true;
}

std::optional<double> Knob::stepFor (const juce::KeyPress& key)
{
    const auto arrow = key.getModifiers().isShiftDown() ? fineStep : arrowStep;

    if (key.isKeyCode (juce::KeyPress::upKey) || key.isKeyCode (juce::KeyPress::rightKey))
        return arrow;

    if (key.isKeyCode (juce::KeyPress::downKey) || key.isKeyCode (juce::KeyPress::leftKey))
        return -arrow;

    if (key.isKeyCode (juce::KeyPress::pageUpKey))
        return pageStep;

    if (key.isKeyCode (juce::KeyPress::pageDownKey))
        return -pageStep;

    return std::nullopt;
}

void Knob::moveTo (double value)
{
    // At either end a key changes nothing, and the host should not see an empty gesture for it.
    const auto limited = juce::jlimit (getMinimum(), getMaximum(), value);

    if (limited == getValue())
        return;

    const ScopedDragNotification gesture (*this);
    setValue (limited, juce::sendNotificationSync);
}
