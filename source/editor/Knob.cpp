#include "Knob.h"

namespace
{
constexpr double arrowStep = 0.01;
constexpr double fineStep = 0.001;
constexpr double pageStep = 0.1;
constexpr double wheelStep = 0.01;
constexpr double fineWheelStep = 0.001;
constexpr double fineDragFactor = 0.1;

// What one notch of a mouse wheel reports: X11 and Windows scale their notches differently.
#if JUCE_WINDOWS
constexpr float wheelNotch = 60.0f / 256.0f;
#else
constexpr float wheelNotch = 50.0f / 256.0f;
#endif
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
        reset();
        return true;
    }

    if (key.isKeyCode (juce::KeyPress::returnKey) && onEntryRequest != nullptr)
    {
        onEntryRequest();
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

void Knob::reset()
{
    moveTo (getDoubleClickReturnValue());
}

void Knob::moveTo (double value)
{
    // At either end a change does nothing, and the host should not see an empty gesture for it.
    const auto limited = juce::jlimit (getMinimum(), getMaximum(), value);

    if (limited == getValue())
        return;

    const ScopedDragNotification gesture (*this);
    setValue (limited, juce::sendNotificationSync);
}

void Knob::mouseDown (const juce::MouseEvent& e)
{
    entryPending = false;

    if (! isEnabled())
        return;

    if (e.mods.isPopupMenu())
        call (onMenuRequest);
    else if (e.mods.isCtrlDown())
        entryPending = true;
    else if (e.mods.isAltDown())
        reset();
    else if (e.getNumberOfClicks() == 1)
        startDrag (e);

    call (onBubbleChange);
}

void Knob::startDrag (const juce::MouseEvent& e)
{
    drag = std::make_unique<ScopedDragNotification> (*this);
    dragValue = getValue();
    lastDragPosition = e.position;
}

void Knob::mouseDrag (const juce::MouseEvent& e)
{
    // A Ctrl-click that moves is a drag after all.
    if (entryPending && e.mouseWasDraggedSinceMouseDown())
    {
        entryPending = false;
        startDrag (e.withNewPosition (e.mouseDownPosition));
    }

    if (drag == nullptr)
        return;

    // Right and up both turn the knob up; each step is taken from the last position, not from
    // where the drag began, so a change of speed applies only from here on.
    const auto moved = (e.position.x - lastDragPosition.x) + (lastDragPosition.y - e.position.y);
    lastDragPosition = e.position;
    const auto speed = e.mods.isShiftDown() ? fineDragFactor : 1.0;
    const auto step = (double) moved * speed * (getMaximum() - getMinimum()) / (double) getMouseDragSensitivity();
    dragValue = juce::jlimit (getMinimum(), getMaximum(), dragValue + step);
    setValue (dragValue, juce::sendNotificationSync);
}

void Knob::mouseUp (const juce::MouseEvent&)
{
    drag = nullptr;

    if (std::exchange (entryPending, false))
        call (onEntryRequest);

    call (onBubbleChange);
}

void Knob::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (! isEnabled() || e.mods.isAnyMouseButtonDown())
        return;

    const auto turned = (std::abs (wheel.deltaX) > std::abs (wheel.deltaY) ? -wheel.deltaX : wheel.deltaY) * (wheel.isReversed ? -1.0f : 1.0f);
    const auto perNotch = e.mods.isCtrlDown() ? fineWheelStep : wheelStep;
    moveTo (getValue() + (double) (turned / wheelNotch) * perNotch * (getMaximum() - getMinimum()));
}

void Knob::mouseEnter (const juce::MouseEvent& e)
{
    juce::Slider::mouseEnter (e);
    call (onBubbleChange);
}

void Knob::mouseExit (const juce::MouseEvent& e)
{
    juce::Slider::mouseExit (e);
    call (onBubbleChange);
}

void Knob::focusGained (FocusChangeType cause)
{
    juce::Slider::focusGained (cause);
    call (onBubbleChange);
}

void Knob::focusLost (FocusChangeType cause)
{
    juce::Slider::focusLost (cause);
    call (onBubbleChange);
}

void Knob::call (const std::function<void()>& callback)
{
    if (callback != nullptr)
        callback();
}
