/*
 * Drives the editor by hand against a processor and checks the control, the parameter and the
 * calls the host hears. Where the host matters, a test puts the control in a known state without
 * notification, clears host.events and then acts, so the log holds just what the action caused.
 * Timer ticks and mouse events are called directly, which keeps their order fixed and needs no
 * waiting. The lifetime test at the end stands apart and uses a processor of its own without the
 * fixture.
 */
#include "EditorLayout.h"
#include "EditorFixture.h"

#include <gtest/gtest.h>

namespace
{
using EditorTest = EditorFixture;
using zp44test::clickWindowAt;
using zp44test::mouseEventAt;
} // namespace

TEST_F (EditorTest, BuildsTheWindowWithItsControlsWhereTheStripsFit)
{
    auto& window = open();
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (window.getWidth(), 275);
    EXPECT_EQ (window.getHeight(), 600);
    EXPECT_TRUE (window.isTimerRunning());
    EXPECT_EQ (window.getTimerInterval(), 16);
    EXPECT_FALSE (access->about().isVisible());
    EXPECT_EQ (access->about().getBounds(), juce::Rectangle<int> (54, 70, 167, 92));
    EXPECT_EQ (access->meterSwitch().getBounds(), juce::Rectangle<int> (99, 176, 71, 46));
    EXPECT_EQ (access->meterSwitch().getName(), "Switch");

    // One row of expected settings per slider. The last number of the VU row is not compared,
    // since its double-click return is off.
    struct Control
    {
        juce::Slider& slider;
        const char* name;
        juce::Rectangle<int> bounds;
        double minimum, maximum, doubleClickValue;
    };

    const Control knobs[] = {
        { access->amount(), "Amount", { 65, 365, 144, 146 }, 0.0, 1.0, 0.83 },
        { access->lp(), "LP", { 45, 254, 77, 77 }, 0.0, 1.0, 1.0 },
        { access->mix(), "mix", { 153, 254, 78, 77 }, 0.0, 1.0, 0.5 },
        { access->vu(), "VU", { 81, 85, 113, 78 }, -25.0, 5.0, 0.0 },
    };

    for (const auto& knob : knobs)
    {
        SCOPED_TRACE (knob.name);
        EXPECT_EQ (knob.slider.getName(), knob.name);
        EXPECT_EQ (knob.slider.getBounds(), knob.bounds);
        EXPECT_EQ (knob.slider.getMinimum(), knob.minimum);
        EXPECT_EQ (knob.slider.getMaximum(), knob.maximum);
        EXPECT_EQ (knob.slider.getInterval(), 0.001);
        EXPECT_EQ (knob.slider.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
        EXPECT_EQ (knob.slider.getTextBoxPosition(), juce::Slider::NoTextBox);

        // The meter stays enabled for screen readers but lets every click through to the panel.
        const auto isMeter = &knob.slider == &access->vu();
        EXPECT_TRUE (knob.slider.isEnabled());
        bool takesClicks = false, childrenTakeClicks = false;
        knob.slider.getInterceptsMouseClicks (takesClicks, childrenTakeClicks);
        EXPECT_EQ (takesClicks, ! isMeter);
        EXPECT_EQ (knob.slider.isDoubleClickReturnEnabled(), ! isMeter);

        if (! isMeter)
        {
            EXPECT_EQ (knob.slider.getDoubleClickReturnValue(), knob.doubleClickValue);
        }
    }
}

TEST_F (EditorTest, TimerMovesTheKnobsToTheParametersWithoutTellingTheHost)
{
    open();
    // setValue sends no notification, so it is the timer that has to find the change and bring the
    // knobs along.
    processor.lowPassParam->setValue (0.60587f);
    processor.amountParam->setValue (0.25f);
    host.events.clear();

    editor->timerCallback();
    // 0.60587 snaps to the knob's 0.001 step, which gives 0.606; Mix was not touched and stays at
    // 0.5.
    EXPECT_NEAR (access->lp().getValue(), 0.606, 1e-9);
    EXPECT_NEAR (access->amount().getValue(), 0.25, 1e-9);
    EXPECT_NEAR (access->mix().getValue(), 0.5, 1e-9);

    // The snapped knob still differs from the parameter; the next tick sets it again, to no effect.
    editor->timerCallback();
    EXPECT_NEAR (access->lp().getValue(), 0.606, 1e-9);
    // If the timer set the knob with a notification, the snapped 0.606 would be written back over
    // the parameter's 0.60587.
    EXPECT_NEAR (processor.lowPassParam->getValue(), 0.60587f, 1e-7);
    EXPECT_TRUE (host.events.isEmpty()) << host.events.joinIntoString (", ");

    // A silent processor reads -100 dB, which the meter holds at its lowest reading.
    EXPECT_EQ (access->vu().getValue(), -25.0);
}

TEST_F (EditorTest, KnobChangeSetsTheParameterAndShowsItsValue)
{
    open();

    struct Case
    {
        juce::Slider& knob;
        juce::AudioProcessorParameter& parameter;
        double value;
        const char* text;
    };

    // The Amount knob moves in steps of 0.001, so its nearest reading to the -6 dB default is -5.95 dB.
    const Case cases[] = {
        { access->amount(), *processor.amountParam, 0.938, "-5.95 dB" },
        { access->lp(), *processor.lowPassParam, 1.0, "20000.000 Hz" },
        { access->mix(), *processor.mixParam, 0.5, "0.00 %" },
        { access->mix(), *processor.mixParam, 0.0, "-100.00 %" },
        { access->mix(), *processor.mixParam, 1.0, "100.00 %" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        // A slider sends nothing when it is set to the value it already has, so each case starts
        // elsewhere: at 0.5 for a target of 0.0, otherwise at 0.0.
        c.knob.setValue (c.value == 0.0 ? 0.5 : 0.0, juce::dontSendNotification);
        host.events.clear();
        // Hidden first, so that finding it visible below is the work of this change and not of the
        // case before.
        access->bubble().setVisible (false);

        c.knob.setValue (c.value, juce::sendNotificationSync);
        EXPECT_NEAR (c.parameter.getValue(), c.value, 1e-6);
        // A single value entry and no begin or end: a change made without the mouse is not a
        // gesture.
        EXPECT_EQ (host.events, juce::StringArray ("value " + juce::String (c.parameter.getParameterIndex())));
        EXPECT_EQ (access->valueText (c.parameter, (float) c.value), c.text);
        EXPECT_TRUE (access->bubble().isVisible());
    }

    // 0.9375 * 96 - 96 is exactly -6, while the knob's 0.938 above gives -5.952.
    EXPECT_EQ (access->valueText (*processor.amountParam, 0.9375f), "-6.00 dB");
}

TEST_F (EditorTest, DraggingAKnobIsOneGestureWithAHostUpdatePerStep)
{
    open();
    auto& amount = access->amount();
    // The drag counts from the value the knob has at mouse down, so it has to be 0 for the result
    // below to hold.
    amount.setValue (0.0, juce::dontSendNotification);
    host.events.clear();

    const auto start = amount.getLocalBounds().getCentre().toFloat();
    amount.mouseDown (mouseEventAt (amount, start, start));

    // Upward movement has a falling y and raises the value: 25 steps of 10 pixels, each worth
    // 0.02.
    for (int step = 1; step <= 25; ++step)
        amount.mouseDrag (mouseEventAt (amount, start.translated (0.0f, -10.0f * (float) step), start));

    amount.mouseUp (mouseEventAt (amount, start.translated (0.0f, -250.0f), start));

    // 250 of the 500 pixels that cover the range.
    EXPECT_NEAR (amount.getValue(), 0.5, 1e-9);
    EXPECT_NEAR (processor.amountParam->getValue(), 0.5f, 1e-6);
    // One begin, 25 values and one end. A wrong count stops the test here, before the entries are
    // read by index.
    ASSERT_EQ (host.events.size(), 27) << host.events.joinIntoString (", ");
    EXPECT_EQ (host.events[0], "begin 0");
    EXPECT_EQ (host.events[26], "end 0");

    for (int i = 1; i <= 25; ++i)
        EXPECT_EQ (host.events[i], "value 0");
}

TEST_F (EditorTest, DoubleClickResetsAKnobInsideAGesture)
{
    open();

    struct Case
    {
        juce::Slider& knob;
        juce::AudioProcessorParameter& parameter;
        float expected;
        const char* text;
    };

    // Amount 0.83 reads as 0.83 * 96 - 96 = -16.32 dB.
    const Case cases[] = {
        { access->amount(), *processor.amountParam, 0.83f, "-16.32 dB" },
        { access->lp(), *processor.lowPassParam, 1.0f, "20000.000 Hz" },
        { access->mix(), *processor.mixParam, 0.5f, "0.00 %" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        // 0.1 is the double-click value of none of the three, so the reset has to move each knob
        // and send a value.
        c.knob.setValue (0.1, juce::dontSendNotification);
        host.events.clear();

        const auto centre = c.knob.getLocalBounds().getCentre().toFloat();
        c.knob.mouseDoubleClick (mouseEventAt (c.knob, centre, centre, 2));

        const auto index = juce::String (c.parameter.getParameterIndex());
        EXPECT_EQ (host.events, juce::StringArray ("begin " + index, "value " + index, "end " + index));
        EXPECT_NEAR (c.parameter.getValue(), c.expected, 1e-6);
        EXPECT_EQ (access->valueText (c.parameter, c.expected), c.text);
    }
}

TEST_F (EditorTest, LogoSquareTogglesTheAboutPanelAndOtherClicksCloseIt)
{
    auto& window = open();
    auto& about = access->about();

    struct Click
    {
        juce::Point<int> at;
        bool visibleAfter;
    };

    // Corners of the logo square toggle; one pixel to its left or below it closes the panel.
    const Click clicks[] = { { { 114, 5 }, true }, { { 160, 51 }, false }, { { 160, 51 }, true }, { { 113, 20 }, false }, { { 137, 52 }, false }, { { 114, 5 }, true }, { { 137, 52 }, false } };

    // The clicks build on each other, so their order matters: the fifth, at 137, 52, meets a panel
    // already closed and must leave it closed.
    for (const auto& click : clicks)
    {
        EXPECT_EQ (clickWindowAt (window, click.at.toFloat()), &window);
        EXPECT_EQ (about.isVisible(), click.visibleAfter) << "after a click at " << click.at.toString();
    }

    // Clicks on the open panel itself or on the meter change nothing.
    clickWindowAt (window, { 114, 5 });
    // This point lies in the panel, which starts at x = 54, but to the left of the meter, which
    // starts at x = 81.
    clickWindowAt (window, { 60, 150 });
    EXPECT_TRUE (about.isVisible());

    clickWindowAt (window, { 20, 200 });
    EXPECT_FALSE (about.isVisible());
    const auto reading = access->vu().getValue();
    clickWindowAt (window, { 137, 120 });
    EXPECT_FALSE (about.isVisible());
    EXPECT_EQ (access->vu().getValue(), reading);
}

TEST_F (EditorTest, SwitchChoosesTheMeterSourceAndANewEditorShowsIt)
{
    auto& window = open();
    EXPECT_FALSE (access->meterSwitch().getToggleState());

    // The centre of the switch: 99 + 35 across and 176 + 23 down.
    clickWindowAt (window, { 134, 199 });
    EXPECT_TRUE (access->meterSwitch().getToggleState());
    EXPECT_EQ (processor.meterSourceIsOutput.load(), 1);

    // A reopened window shows the switch where the meter's source is, without writing it again.
    open();
    EXPECT_TRUE (access->meterSwitch().getToggleState());
    EXPECT_EQ (processor.meterSourceIsOutput.load(), 1);

    // The window reference was taken from the first open, so the click goes to the current editor
    // instead.
    clickWindowAt (*editor, { 134, 199 });
    EXPECT_FALSE (access->meterSwitch().getToggleState());
    EXPECT_EQ (processor.meterSourceIsOutput.load(), 0);

    open();
    EXPECT_FALSE (access->meterSwitch().getToggleState());
}

TEST (EditorLifetime, OpeningAndClosingAHundredTimesLeavesNothingBehind)
{
    Zp44PluginProcessor processor;
    // Counted before the first editor, so components already on the desktop do not matter.
    const auto desktopWindows = juce::Desktop::getInstance().getNumComponents();

    // The value bubble lives inside the window, so an editor opens no window of its own.
    for (int i = 0; i < 100; ++i)
    {
        // The editor is destroyed at the end of each pass, and so before the processor it belongs
        // to.
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        ASSERT_NE (dynamic_cast<Zp44AudioProcessorEditor*> (editor.get()), nullptr);
        EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), desktopWindows);
    }

    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), desktopWindows);
}
