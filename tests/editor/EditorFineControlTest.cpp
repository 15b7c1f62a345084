/*
 * Tests fine adjustment of the knobs and the value bubble with events sent through the window's
 * peer, so they take the same path through JUCE as real input. The two helpers set JUCE's current
 * modifier keys and a rising timestamp before handing an event over. The tests then compare the
 * knob, the parameter and the host's event list. They need a window with keyboard focus and skip
 * themselves where the display gives none.
 */
#include "EditorFixture.h"

namespace
{
using EditorFineControlTest = EditorOnDesktopTest;

constexpr auto mouse = juce::MouseInputSource::InputSourceType::mouse;

// One notch of a mouse wheel as X11 reports it.
constexpr float notch = 50.0f / 256.0f;

// Press, drag, release and hover all go through here: a button in mods means it is down, and
// leaving it out on a later call releases it. The current modifiers stay as set after the call.
void mouseThroughPeer (juce::ComponentPeer& peer, juce::Point<float> position, juce::ModifierKeys mods)
{
    static juce::int64 time = juce::Time::currentTimeMillis();
    // A second between events keeps two presses from counting as a double click.
    time += 1000;
    // Events take their keyboard modifiers from the current ones, which the window system sets first.
    juce::ModifierKeys::currentModifiers = mods;
    peer.handleMouseEvent (mouse, position, mods, juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
}

// Unlike mouseThroughPeer, puts the earlier modifiers back, so a held Ctrl doesn't leak into the
// next case.
void wheelThroughPeer (juce::ComponentPeer& peer, juce::Point<float> position, float deltaY, juce::ModifierKeys held)
{
    static juce::int64 time = juce::Time::currentTimeMillis();
    time += 1000;
    // The braces zero the horizontal delta and the flags, leaving a purely vertical turn.
    juce::MouseWheelDetails wheel {};
    wheel.deltaY = deltaY;
    const auto before = juce::ModifierKeys::currentModifiers;
    juce::ModifierKeys::currentModifiers = held;
    peer.handleMouseWheel (mouse, position, time, wheel);
    juce::ModifierKeys::currentModifiers = before;
}
} // namespace

TEST_F (EditorFineControlTest, ShiftDragsATenthAsFastAndAModifierMidDragNeverJumps)
{
    auto* peer = showFocused();

    if (peer == nullptr)
        GTEST_SKIP() << "the display gives the window no keyboard focus";

    auto& amount = access->amount();
    // Sent synchronously so that the parameter also stands at 0.3 before the drag begins; the
    // events this causes are cleared below.
    amount.setValue (0.3, juce::sendNotificationSync);
    const auto start = centreOf (amount);
    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    const auto leftShift = left.withFlags (juce::ModifierKeys::shiftModifier);

    struct Step
    {
        juce::ModifierKeys mods;
        double expectedStep; // 10 pixels up: 500 pixels cover the range, 5000 with Shift
    };

    // Shift pressed after a plain stretch, released again, pressed once more.
    std::vector<Step> steps;

    // Sixteen moves in four stretches: 8 * 0.02 plain and 8 * 0.002 with Shift add 0.176, taking
    // the knob from 0.3 to 0.476.
    for (auto mods : { left, leftShift, left, leftShift })
        for (int i = 0; i < 4; ++i)
            steps.push_back ({ mods, mods.isShiftDown() ? 0.002 : 0.02 });

    host.events.clear();
    // The button goes down at the start point without movement, which opens the gesture.
    mouseThroughPeer (*peer, start, left);
    auto position = start;
    auto expected = amount.getValue();

    for (size_t i = 0; i < steps.size(); ++i)
    {
        SCOPED_TRACE ("step " + juce::String ((int) i) + (steps[i].mods.isShiftDown() ? " with Shift" : ""));
        const auto before = amount.getValue();
        position = position.translated (0.0f, -10.0f);
        mouseThroughPeer (*peer, position, steps[i].mods);
        // Summed without rounding, so a drift that builds up over the steps, or a jump where Shift
        // changes, shows against it.
        expected += steps[i].expectedStep;

        // The knob's 0.001 steps round each reading, never by more than half a step.
        EXPECT_NEAR (amount.getValue() - before, steps[i].expectedStep, 0.001 + 1e-9);
        // One reading is off by at most 0.0005; the difference above involves two readings, hence
        // its double allowance.
        EXPECT_NEAR (amount.getValue(), expected, 0.0005 + 1e-9);
    }

    // No button in the modifiers: this releases the drag and ends the gesture.
    mouseThroughPeer (*peer, position, juce::ModifierKeys());
    EXPECT_NEAR (processor.amountParam->getValue(), 0.3 + 8 * 0.02 + 8 * 0.002, 0.0005 + 1e-6);
    EXPECT_EQ (host.events[0], "begin 0");
    EXPECT_EQ (host.events.strings.getLast(), "end 0");
    // The first and the last "begin 0" are the same one, so changing modifiers mid drag did not
    // start a second gesture.
    EXPECT_EQ (host.events.joinIntoString (",").indexOf ("begin 0"), host.events.joinIntoString (",").lastIndexOf ("begin 0"));
}

TEST_F (EditorFineControlTest, TheWheelMovesOnePercentANotchAndATenthOfThatWithCtrl)
{
    auto* peer = showFocused();

    if (peer == nullptr)
        GTEST_SKIP() << "the display gives the window no keyboard focus";

    struct Case
    {
        const char* name;
        float delta;
        juce::ModifierKeys held;
        double from, to;
    };

    const auto ctrl = juce::ModifierKeys (juce::ModifierKeys::ctrlModifier);
    // One notch is worth 0.01 and a tenth of that with Ctrl. The last case would reach 1.005 and
    // must stop at 1.0.
    const Case cases[] = {
        { "one notch up", notch, {}, 0.5, 0.51 },
        { "one notch down", -notch, {}, 0.5, 0.49 },
        { "three notches at once", 3.0f * notch, {}, 0.5, 0.53 },
        { "ctrl, one notch up", notch, ctrl, 0.5, 0.501 },
        { "ctrl, one notch down", -notch, ctrl, 0.5, 0.499 },
        { "up at the top", notch, {}, 0.995, 1.0 },
    };

    auto& lp = access->lp();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Set silently, so the one value event expected below can come only from the wheel.
        lp.setValue (c.from, juce::dontSendNotification);
        host.events.clear();
        wheelThroughPeer (*peer, centreOf (lp), c.delta, c.held);
        EXPECT_NEAR (lp.getValue(), c.to, 1e-9);
        EXPECT_NEAR (processor.lowPassParam->getValue(), c.to, 1e-6);
        EXPECT_EQ (host.events, juce::StringArray ("begin 1", "value 1", "end 1"));
    }
}

TEST_F (EditorFineControlTest, TheBubbleFollowsHoverAndFocusAndGoesWhenTheFocusMovesOn)
{
    auto* peer = showFocused();

    if (peer == nullptr)
        GTEST_SKIP() << "the display gives the window no keyboard focus";

    auto& bubble = access->bubble();
    // Compares horizontal positions only: the bubble counts as over a knob when its centre lies
    // between the knob's left and right edges.
    const auto bubbleOver = [&] (juce::Component& knob)
    {
        const auto centre = bubble.getBounds().getCentreX();
        return bubble.isVisible() && knob.getX() <= centre && centre <= knob.getRight();
    };
    const auto tab = juce::KeyPress (juce::KeyPress::tabKey);

    // Hovered, then not.
    mouseThroughPeer (*peer, centreOf (access->mix()), {});
    EXPECT_TRUE (bubbleOver (access->mix()));
    // Away from the knobs, over bare panel.
    mouseThroughPeer (*peer, { 20.0f, 200.0f }, {});
    EXPECT_FALSE (bubble.isVisible());

    // Focused from the keyboard, and changed by a key just before Tab moves on: nothing lingers.
    editor->grabKeyboardFocus();
    peer->handleKeyPress (tab);
    EXPECT_TRUE (bubbleOver (access->lp()));
    peer->handleKeyPress (tab);
    EXPECT_TRUE (bubbleOver (access->mix()));
    peer->handleKeyPress (tab);
    peer->handleKeyPress (juce::KeyPress (juce::KeyPress::upKey));
    EXPECT_TRUE (bubbleOver (access->amount()));
    peer->handleKeyPress (tab);
    EXPECT_EQ (focusedControl(), &access->meterSwitch());
    EXPECT_FALSE (bubble.isVisible());
    // A timer tick after the focus has moved on must not bring the bubble back.
    editor->timerCallback();
    EXPECT_FALSE (bubble.isVisible());

    // A wheel turn shows the value even where the pointer is not seen over the knob.
    access->lp().mouseWheelMove (zp44test::mouseEventAt (access->lp(), {}, {}), juce::MouseWheelDetails { 0.0f, -notch, false, false, false });
    // The wheel event went straight to the knob, so no hover could have opened the bubble.
    EXPECT_TRUE (bubbleOver (access->lp()));
}
