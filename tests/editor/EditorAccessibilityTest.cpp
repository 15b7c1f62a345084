/*
 * Drives the editor the way a screen reader does, through the accessibility handlers of its
 * controls. Each test first puts a fresh editor on the desktop, then reads roles, titles and
 * values from the handlers and invokes their actions. The results are checked on three sides: the
 * text the handler speaks, the control or processor state behind it, and for the knobs the events
 * the host receives.
 */
#include "EditorFixture.h"

namespace
{
/** Screen readers reach the window through JUCE's accessibility handlers, which exist only for
    components in a window on the desktop. */
class EditorAccessibilityTest : public EditorFixture
{
protected:
    // The editor must be on the desktop before a handler is asked for. One timer tick is then run
    // by hand, so the tests need not wait for the timer.
    void openOnDesktop()
    {
        open().addToDesktop (0);
        editor->timerCallback();
    }

    static juce::AccessibilityHandler& handlerOf (juce::Component& component)
    {
        auto* handler = component.getAccessibilityHandler();
        EXPECT_NE (handler, nullptr) << component.getName();
        return *handler;
    }
};
} // namespace

TEST_F (EditorAccessibilityTest, EveryControlIsNamedWithItsRoleAndReachableFromThePanel)
{
    openOnDesktop();

    struct Case
    {
        juce::Component& component;
        juce::AccessibilityRole role;
        const char* title;
        // True also for a control whose handler offers no value interface at all.
        bool readOnly;
    };

    const Case cases[] = {
        { access->lp(), juce::AccessibilityRole::slider, "LowPass", false },
        { access->mix(), juce::AccessibilityRole::slider, "Mix", false },
        { access->amount(), juce::AccessibilityRole::slider, "Amount", false },
        { access->meterSwitch(), juce::AccessibilityRole::toggleButton, "Meter source", true },
        { access->vu(), juce::AccessibilityRole::slider, "Meter", true },
        { access->aboutButton(), juce::AccessibilityRole::button, "About", true },
    };

    // Handlers are compared by address below, so a control passes only if the panel's handler
    // lists that very object among its children.
    const auto children = handlerOf (access->panel()).getChildren();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.title);
        auto& handler = handlerOf (c.component);
        EXPECT_EQ (handler.getRole(), c.role);
        EXPECT_EQ (handler.getTitle(), c.title);
        EXPECT_FALSE (handler.isIgnored());
        EXPECT_NE (std::find (children.begin(), children.end(), &handler), children.end());

        if (auto* value = handler.getValueInterface())
            EXPECT_EQ (value->isReadOnly(), c.readOnly);
        else
            EXPECT_TRUE (c.readOnly);
    }
}

TEST_F (EditorAccessibilityTest, KnobsReadAsTheBubbleAndCanBeSetInsideAGesture)
{
    openOnDesktop();

    struct Case
    {
        Knob& knob;
        juce::AudioProcessorParameter& parameter;
        const char* atDefault;
        double value;
        const char* text;
    };

    // Values are on the normalised 0 to 1 scale. Each differs from the knob's default, so setting
    // it is a real change: the low pass starts at its top, 20000 Hz, and is therefore sent to 0.
    const Case cases[] = {
        { access->lp(), *processor.lowPassParam, "20000.000 Hz", 0.0, "10.000 Hz" },
        { access->mix(), *processor.mixParam, "0.00 %", 1.0, "100.00 %" },
        { access->amount(), *processor.amountParam, "-6.00 dB", 1.0, "0.00 dB" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        auto* value = handlerOf (c.knob).getValueInterface();
        ASSERT_NE (value, nullptr);
        EXPECT_EQ (value->getCurrentValueAsString(), c.atDefault);

        // Drops earlier events, so the list below holds only what this one setValue caused.
        host.events.clear();
        value->setValue (c.value);
        EXPECT_NEAR (c.parameter.getValue(), c.value, 1e-6);
        EXPECT_EQ (value->getCurrentValueAsString(), c.text);
        const auto index = juce::String (c.parameter.getParameterIndex());
        // Exactly one change wrapped in one gesture; an extra value or a missing end would fail
        // here.
        EXPECT_EQ (host.events, juce::StringArray ("begin " + index, "value " + index, "end " + index));
    }
}

TEST_F (EditorAccessibilityTest, SwitchMeterAndLogoSpeakTheirState)
{
    openOnDesktop();
    auto& meterSwitch = handlerOf (access->meterSwitch());
    auto* position = meterSwitch.getValueInterface();
    ASSERT_NE (position, nullptr);

    EXPECT_EQ (position->getCurrentValueAsString(), "Input");
    EXPECT_TRUE (meterSwitch.getCurrentState().isCheckable());
    EXPECT_FALSE (meterSwitch.getCurrentState().isChecked());

    // Toggle and press must both flip the switch: the first takes it to Output, the second back to
    // Input.
    EXPECT_TRUE (meterSwitch.getActions().invoke (juce::AccessibilityActionType::toggle));
    EXPECT_EQ (position->getCurrentValueAsString(), "Output");
    EXPECT_TRUE (meterSwitch.getCurrentState().isChecked());
    EXPECT_EQ (processor.meterSourceIsOutput.load(), 1);

    EXPECT_TRUE (meterSwitch.getActions().invoke (juce::AccessibilityActionType::press));
    EXPECT_EQ (position->getCurrentValueAsString(), "Input");
    EXPECT_EQ (processor.meterSourceIsOutput.load(), 0);

    auto* reading = handlerOf (access->vu()).getValueInterface();
    ASSERT_NE (reading, nullptr);
    access->vu().setValue (-12.3, juce::dontSendNotification);
    // Read back rather than assumed to be -12.3, since the slider may round what it is given.
    const auto shown = access->vu().getValue();
    EXPECT_EQ (reading->getCurrentValueAsString(), "-12.3 dB");
    // The meter is read only to a screen reader, so this call must leave its value as it was.
    reading->setValue (0.0);
    EXPECT_EQ (access->vu().getValue(), shown);

    auto& logo = handlerOf (access->aboutButton());
    EXPECT_TRUE (logo.getActions().invoke (juce::AccessibilityActionType::press));
    EXPECT_TRUE (access->about().isVisible());
    // The same action closes the panel again.
    EXPECT_TRUE (logo.getActions().invoke (juce::AccessibilityActionType::press));
    EXPECT_FALSE (access->about().isVisible());
}
