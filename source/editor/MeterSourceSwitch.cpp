/*
 * Sends key presses and screen reader actions through the same flip, which changes the toggle
 * state and notifies at once. The accessibility classes keep no copy of that state: they hold a
 * reference to the switch and ask it on every query, one for the words and one for the checked
 * flag.
 */
#include "MeterSourceSwitch.h"

#include "ActivationKey.h"

namespace
{
class PositionValue final : public juce::AccessibilityTextValueInterface
{
public:
    explicit PositionValue (const MeterSourceSwitch& switchToRead)
        : meterSwitch (switchToRead) {}

    bool isReadOnly() const override { return true; }
    juce::String getCurrentValueAsString() const override { return meterSwitch.getPositionText(); }
    // Does nothing, in step with isReadOnly: a screen reader changes the position through the
    // press and toggle actions instead.
    void setValueAsString (const juce::String&) override {}

private:
    const MeterSourceSwitch& meterSwitch;
};

class SwitchAccessibility final : public juce::AccessibilityHandler
{
public:
    // Press and toggle both flip, so either action a screen reader sends has the same effect.
    explicit SwitchAccessibility (MeterSourceSwitch& switchToWrap)
        : juce::AccessibilityHandler (switchToWrap,
                                      juce::AccessibilityRole::toggleButton,
                                      juce::AccessibilityActions()
                                          .addAction (juce::AccessibilityActionType::press, [&switchToWrap]
                                                      { switchToWrap.flip(); })
                                          .addAction (juce::AccessibilityActionType::toggle, [&switchToWrap]
                                                      { switchToWrap.flip(); }),
                                      Interfaces { std::make_unique<PositionValue> (switchToWrap) })
        , meterSwitch (switchToWrap)
    {
    }

    juce::AccessibleState getCurrentState() const override
    {
        // Checkable is set in both positions, so off is reported as an unchecked toggle and not as
        // a control without a state.
        const auto state = juce::AccessibilityHandler::getCurrentState().withCheckable();
        return meterSwitch.getToggleState() ? state.withChecked() : state;
    }

private:
    const MeterSourceSwitch& meterSwitch;
};
} // namespace

MeterSourceSwitch::MeterSourceSwitch (const juce::String& buttonText)
    : juce::ToggleButton (buttonText)
{
    // Keys belong to the host (Space is its transport) until the user tabs to the switch.
    setWantsKeyboardFocus (true);
    setMouseClickGrabsKeyboardFocus (false);
}

MeterSourceSwitch::~MeterSourceSwitch() = default;

bool MeterSourceSwitch::keyPressed (const juce::KeyPress& key)
{
    // Returning false leaves the key unconsumed, so it can travel on to the parent components.
    if (! isActivationKey (key))
        return false;

    flip();
    return true;
}

juce::String MeterSourceSwitch::getPositionText() const
{
    return getToggleState() ? "Output" : "Input";
}

void MeterSourceSwitch::flip()
{
    // Synchronous, so listeners have already run when flip returns.
    setToggleState (! getToggleState(), juce::sendNotificationSync);
}

std::unique_ptr<juce::AccessibilityHandler> MeterSourceSwitch::createAccessibilityHandler()
{
    return std::make_unique<SwitchAccessibility> (*this);
}
