/*
 * Tests which keys the editor's controls take and which they leave to the host. Tests on
 * EditorOnDesktopTest send clicks and keys through the window's peer and so depend on real
 * keyboard focus, skipping where the display gives none. Most tests on EditorKeyboardTest call
 * keyPressed on a control directly, which needs no window. The outcome is read from the control,
 * the parameter behind it and the host's event list, which is cleared just before the keys that
 * matter.
 */
#include "EditorFixture.h"
#include "ImageMatching.h"

namespace
{
using EditorKeyboardTest = EditorFixture;

// Builds a key press without a text character, so a control has only the key code and the
// modifiers to go by.
juce::KeyPress key (int code, int modifiers = 0)
{
    return juce::KeyPress (code, juce::ModifierKeys (modifiers), 0);
}

// What a key could change: the parameters, the meter switch and the about panel.
std::vector<float> visibleState (Zp44AudioProcessor& processor, Zp44AudioProcessorEditorTestAccess& access)
{
    std::vector<float> state;

    // Parameters come first, in the processor's order, then the two flags, so two results can be
    // compared as whole vectors.
    for (auto* parameter : processor.getParameters())
        state.push_back (parameter->getValue());

    state.push_back (access.meterSwitch().getToggleState() ? 1.0f : 0.0f);
    state.push_back (access.about().isVisible() ? 1.0f : 0.0f);
    return state;
}
} // namespace

TEST_F (EditorOnDesktopTest, AClickLeavesTheKeysToTheHost)
{
    struct Case
    {
        const char* name;
        // A function rather than a point, because each case opens its own editor: the position can
        // be worked out only once that editor exists.
        std::function<juce::Point<float>()> where;
        bool aboutShown = false;
    };
    // Takes a pointer to one of the access methods and returns a function that calls it later, on
    // whichever editor is open by then.
    const auto centre = [this] (auto control)
    { return [this, control]
      { return centreOf ((access.get()->*control)()); }; };
    // Turns a point in the about panel's own coordinates into the window's, again only when
    // called.
    const auto inAbout = [this] (float x, float y)
    { return [this, x, y]
      { return editor->getLocalPoint (&access->about(), juce::Point<float> (x, y)); }; };
    const Case cases[] = {
        { "LP", centre (&Zp44AudioProcessorEditorTestAccess::lp) },
        { "MIX", centre (&Zp44AudioProcessorEditorTestAccess::mix) },
        { "AMOUNT", centre (&Zp44AudioProcessorEditorTestAccess::amount) },
        { "meter switch", centre (&Zp44AudioProcessorEditorTestAccess::meterSwitch) },
        { "meter", centre (&Zp44AudioProcessorEditorTestAccess::vu) },
        { "logo", centre (&Zp44AudioProcessorEditorTestAccess::aboutButton) },
        { "bare panel", []
          { return juce::Point<float> (20.0f, 200.0f); } },
        { "about panel's picture", inAbout (10.0f, 10.0f), true },
        { "about panel's version line", inAbout (85.0f, 35.0f), true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Opens a new editor for each case, so a panel opened by an earlier click is gone; the
        // processor is the same throughout.
        auto* peer = showFocused();

        if (peer == nullptr)
            GTEST_SKIP() << "the display gives the window no keyboard focus";

        // Set outright, because points inside the about panel would otherwise hit what lies
        // beneath it.
        access->about().setVisible (c.aboutShown);
        zp44test::clickThroughPeer (*peer, c.where());
        EXPECT_EQ (focusedControl(), nullptr);

        // Taken after the click, since clicking the switch or the logo changes this state by
        // itself. Only the key is on trial here.
        const auto before = visibleState (processor, *access);
        host.events.clear();
        // False means that nothing in the window used the key, which leaves it for the host.
        EXPECT_FALSE (peer->handleKeyPress (key (juce::KeyPress::spaceKey)));
        EXPECT_EQ (visibleState (processor, *access), before);
        EXPECT_TRUE (host.events.isEmpty()) << host.events.joinIntoString (", ");
    }
}

TEST_F (EditorOnDesktopTest, TabFromTheWindowReachesTheControlsAndTheirKeys)
{
    auto* peer = showFocused();

    if (peer == nullptr)
        GTEST_SKIP() << "the display gives the window no keyboard focus";

    // A host that gives the window the focus gives it to the panel, no control.
    editor->grabKeyboardFocus();
    EXPECT_EQ (focusedControl(), nullptr);
    // With the focus on the panel alone, the space bar still belongs to the host.
    EXPECT_FALSE (peer->handleKeyPress (key (juce::KeyPress::spaceKey)));

    EXPECT_TRUE (peer->handleKeyPress (key (juce::KeyPress::tabKey)));
    EXPECT_EQ (focusedControl(), &access->lp());
    EXPECT_TRUE (peer->handleKeyPress (key (juce::KeyPress::tabKey)));
    EXPECT_EQ (focusedControl(), &access->mix());

    // Page up adds 0.1, so starting from 0.5 the parameter should read 0.6.
    access->mix().setValue (0.5, juce::dontSendNotification);
    EXPECT_TRUE (peer->handleKeyPress (key (juce::KeyPress::pageUpKey)));
    EXPECT_NEAR (processor.mixParam->getValue(), 0.6f, 1.0e-6f);

    // A click elsewhere leaves the focus where Tab put it.
    zp44test::clickThroughPeer (*peer, centreOf (access->amount()));
    EXPECT_EQ (focusedControl(), &access->mix());

    // The first Tab goes from the mix knob to the amount knob, the second on to the switch. Had
    // the click moved the focus, the count would come out differently.
    EXPECT_TRUE (peer->handleKeyPress (key (juce::KeyPress::tabKey)));
    EXPECT_TRUE (peer->handleKeyPress (key (juce::KeyPress::tabKey)));
    EXPECT_EQ (focusedControl(), &access->meterSwitch());
    EXPECT_TRUE (peer->handleKeyPress (key (juce::KeyPress::spaceKey)));
    EXPECT_TRUE (access->meterSwitch().getToggleState());

    // Shift-Tab from the panel starts at the last control.
    editor->unfocusAllComponents();
    editor->grabKeyboardFocus();
    EXPECT_TRUE (peer->handleKeyPress (key (juce::KeyPress::tabKey, juce::ModifierKeys::shiftModifier)));
    EXPECT_EQ (focusedControl(), &access->aboutButton());
}

TEST_F (EditorKeyboardTest, TabWalksTheKnobsThenTheSwitch)
{
    open();
    juce::KeyboardFocusTraverser traverser;
    std::vector<juce::Component*> order;

    // The traverser also lists components that take no focus, such as the meter, so they are
    // filtered out before comparing.
    for (auto* component : traverser.getAllComponents (&access->panel()))
        if (component->getWantsKeyboardFocus())
            order.push_back (component);

    const std::vector<juce::Component*> expected { &access->lp(), &access->mix(), &access->amount(), &access->meterSwitch(), &access->aboutButton() };
    EXPECT_EQ (order, expected);
    EXPECT_EQ (traverser.getNextComponent (&access->lp()), &access->mix());
    EXPECT_EQ (traverser.getNextComponent (&access->amount()), &access->meterSwitch());
    // Going back from the first control gives null: the traverser doesn't wrap round to the last.
    EXPECT_EQ (traverser.getPreviousComponent (&access->lp()), nullptr);
}

TEST_F (EditorKeyboardTest, KeysMoveAKnobInsideOneGestureEach)
{
    open();

    struct Case
    {
        const char* name;
        Knob& knob;
        juce::AudioProcessorParameter& parameter;
        double from;
        juce::KeyPress pressed;
        double to;
    };

    const auto shift = juce::ModifierKeys::shiftModifier;
    // From 0.5 an arrow moves 0.01, an arrow with Shift 0.001 and a page key 0.1. Near an end the
    // move is cut short: 0.05 less 0.1 gives 0, and 0.995 plus 0.01 gives 1. Home and delete
    // ignore the starting value and go to a fixed one for each knob, 0.83, 1.0 and 0.5 here.
    const Case cases[] = {
        { "up", access->lp(), *processor.lowPassParam, 0.5, key (juce::KeyPress::upKey), 0.51 },
        { "right", access->lp(), *processor.lowPassParam, 0.5, key (juce::KeyPress::rightKey), 0.51 },
        { "down", access->mix(), *processor.mixParam, 0.5, key (juce::KeyPress::downKey), 0.49 },
        { "left", access->mix(), *processor.mixParam, 0.5, key (juce::KeyPress::leftKey), 0.49 },
        { "shift up", access->amount(), *processor.amountParam, 0.5, key (juce::KeyPress::upKey, shift), 0.501 },
        { "shift left", access->amount(), *processor.amountParam, 0.5, key (juce::KeyPress::leftKey, shift), 0.499 },
        { "page up", access->amount(), *processor.amountParam, 0.5, key (juce::KeyPress::pageUpKey), 0.6 },
        { "page down", access->lp(), *processor.lowPassParam, 0.5, key (juce::KeyPress::pageDownKey), 0.4 },
        { "page down near the end", access->mix(), *processor.mixParam, 0.05, key (juce::KeyPress::pageDownKey), 0.0 },
        { "up near the end", access->lp(), *processor.lowPassParam, 0.995, key (juce::KeyPress::upKey), 1.0 },
        { "home", access->amount(), *processor.amountParam, 0.1, key (juce::KeyPress::homeKey), 0.83 },
        { "delete", access->lp(), *processor.lowPassParam, 0.1, key (juce::KeyPress::deleteKey), 1.0 },
        { "home on mix", access->mix(), *processor.mixParam, 0.1, key (juce::KeyPress::homeKey), 0.5 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Placed silently, so the parameter hears of a change only through the key press.
        c.knob.setValue (c.from, juce::dontSendNotification);
        host.events.clear();

        EXPECT_TRUE (c.knob.keyPressed (c.pressed));
        // The knob holds a double and is checked tightly; the parameter's value is a float, hence
        // the wider margin below.
        EXPECT_NEAR (c.knob.getValue(), c.to, 1e-9);
        EXPECT_NEAR (c.parameter.getValue(), c.to, 1e-6);
        const auto index = juce::String (c.parameter.getParameterIndex());
        // One key press must reach the host as one complete gesture, with a single change inside
        // it.
        EXPECT_EQ (host.events, juce::StringArray ("begin " + index, "value " + index, "end " + index));
        // A key shows the bubble even though the knob was given no focus and no pointer is over
        // it.
        EXPECT_TRUE (access->bubble().isVisible());
    }
}

TEST_F (EditorKeyboardTest, KeysThatChangeNothingSendNothing)
{
    open();
    auto& lp = access->lp();

    struct Case
    {
        const char* name;
        double from;
        juce::KeyPress pressed;
        bool handled;
    };

    // Two kinds of key change nothing. One the knob owns is still taken at the end of the range,
    // so the host doesn't act on it; one with Ctrl or Alt, or one the knob has no use for, is
    // refused and goes on to the host.
    const Case cases[] = {
        { "up at the top", 1.0, key (juce::KeyPress::upKey), true },
        { "home at the double-click value", 1.0, key (juce::KeyPress::homeKey), true },
        { "down at the bottom", 0.0, key (juce::KeyPress::downKey), true },
        { "ctrl up, left to the host", 0.5, key (juce::KeyPress::upKey, juce::ModifierKeys::ctrlModifier), false },
        { "alt page up", 0.5, key (juce::KeyPress::pageUpKey, juce::ModifierKeys::altModifier), false },
        { "a letter", 0.5, key ('x'), false },
        { "tab", 0.5, key (juce::KeyPress::tabKey), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        lp.setValue (c.from, juce::dontSendNotification);
        host.events.clear();
        EXPECT_EQ (lp.keyPressed (c.pressed), c.handled);
        // Exact equality is right here: the knob must not have been touched at all.
        EXPECT_EQ (lp.getValue(), c.from);
        EXPECT_TRUE (host.events.isEmpty()) << host.events.joinIntoString (", ");
    }
}

TEST_F (EditorKeyboardTest, SpaceOrReturnFlipsTheSwitchAndOpensTheAboutPanel)
{
    open();
    auto& meterSwitch = access->meterSwitch();

    // Space and return do the same thing, so the pair flips the switch on and off again, and the
    // processor's flag must follow both times.
    EXPECT_TRUE (meterSwitch.keyPressed (key (juce::KeyPress::spaceKey)));
    EXPECT_TRUE (meterSwitch.getToggleState());
    EXPECT_EQ (processor.meterSourceIsOutput.load(), 1);
    EXPECT_TRUE (meterSwitch.keyPressed (key (juce::KeyPress::returnKey)));
    EXPECT_FALSE (meterSwitch.getToggleState());
    EXPECT_EQ (processor.meterSourceIsOutput.load(), 0);
    // A key the switch has no use for is refused and leaves its state alone.
    EXPECT_FALSE (meterSwitch.keyPressed (key ('x')));
    EXPECT_FALSE (meterSwitch.getToggleState());

    auto& logo = access->aboutButton();
    // Return opens the about panel and space closes it: either key reverses what is shown.
    EXPECT_TRUE (logo.keyPressed (key (juce::KeyPress::returnKey)));
    EXPECT_TRUE (access->about().isVisible());
    EXPECT_TRUE (logo.keyPressed (key (juce::KeyPress::spaceKey)));
    EXPECT_FALSE (access->about().isVisible());
    // The meter source and the about panel are not reported to the host as parameter changes, so
    // the list stays empty through the whole test.
    EXPECT_TRUE (host.events.isEmpty()) << host.events.joinIntoString (", ");
}

TEST_F (EditorKeyboardTest, TheFocusedControlWearsARing)
{
    auto& window = open();
    // Focus can be held only by a component in a window on the desktop, so this comes before
    // grabKeyboardFocus.
    window.addToDesktop (0);
    auto& lp = access->lp();
    // Taken before the knob has the focus, as the picture both later snapshots are compared with.
    const auto plain = lp.createComponentSnapshot (lp.getLocalBounds());

    lp.grabKeyboardFocus();

    if (! lp.hasKeyboardFocus (false))
        GTEST_SKIP() << "the display gives the window no keyboard focus";

    const auto focused = lp.createComponentSnapshot (lp.getLocalBounds());
    // Asks only that some pixel differs, so the ring's look can change without breaking the test.
    EXPECT_FALSE (zp44test::samePixels (plain, focused));

    // Tab moves focus, and with it the ring, to the next control.
    ASSERT_NE (window.getPeer(), nullptr);
    window.getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::tabKey));
    EXPECT_TRUE (access->mix().hasKeyboardFocus (false));
    // Matching the first picture exactly shows that the ring is gone and that nothing else about
    // the knob changed.
    EXPECT_TRUE (zp44test::samePixels (plain, lp.createComponentSnapshot (lp.getLocalBounds())));
    window.removeFromDesktop();
}
