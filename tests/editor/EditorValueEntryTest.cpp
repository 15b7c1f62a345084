/*
 * Types values into the editor's value field the way a user would and checks the parameter, the
 * host's log and the keyboard focus afterwards. Clicks and keys go in through the native window's
 * peer, so they pass JUCE's own hit testing and focus handling; the drag test is the exception and
 * calls the knob directly. The tests that type need a window with keyboard focus and skip
 * themselves where the display gives none. An entry runs from a way in, through an open and
 * focused field, to a key or click that commits or discards the text.
 */
#include "EditorFixture.h"

#include <cmath>

namespace
{
class EditorValueEntryTest : public EditorOnDesktopTest
{
protected:
    // Matches the knob by address; whatever is neither Amount nor LP is taken for Mix.
    juce::AudioProcessorParameter& parameterOf (Knob& knob)
    {
        if (&knob == &access->amount())
            return *processor.amountParam;

        // The cast gives the conditional the base class as its type, so the two parameters need
        // not be of one class.
        return &knob == &access->lp() ? static_cast<juce::AudioProcessorParameter&> (*processor.lowPassParam) : *processor.mixParam;
    }
};
using Knob_ = Knob& (Zp44AudioProcessorEditorTestAccess::*) ();

const auto ctrlClick = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);

// Independent of the parameter classes: LowPass is logarithmic over 10...20000 Hz, Amount linear
// over -96...0 dB, Mix typed as a balance -100...100 over its normalised 0...1.
float lowPassAt (double hz) { return (float) (std::log10 (hz / 10.0) / std::log10 (2000.0)); }
// -9 dB gives 87 / 96 = 0.90625.
float amountAt (double db) { return (float) ((db + 96.0) / 96.0); }
// 50 gives 150 / 200 = 0.75, and -25 gives 75 / 200 = 0.375.
float mixAt (double balance) { return (float) ((balance + 100.0) / 200.0); }

// Typed as the keyboard sends it, one character at a time; text is UTF-8.
void type (juce::ComponentPeer& peer, const char* text)
{
    // Read as UTF-8, the three bytes of U+2212 become one character and so one key press. The
    // character is passed twice because a text field inserts the text character, not the key code.
    for (auto c : juce::String (juce::CharPointer_UTF8 (text)))
        peer.handleKeyPress (juce::KeyPress ((int) c, {}, c));
}
} // namespace

TEST_F (EditorValueEntryTest, TypedTextSetsTheParameterInOneGestureOrChangesNothing)
{
    // Return, Tab and a click elsewhere commit the text; Escape drops it.
    enum class Close
    {
        returnKey,
        tabKey,
        escapeKey,
        clickElsewhere
    };

    struct Case
    {
        const char* typed;
        Knob_ knob;
        float from;
        Close close;
        std::optional<float> expected; // nullopt: unchanged, and the host hears nothing
    };

    const Knob_ lp = &Zp44AudioProcessorEditorTestAccess::lp;
    const Knob_ amount = &Zp44AudioProcessorEditorTestAccess::amount;
    const Knob_ mix = &Zp44AudioProcessorEditorTestAccess::mix;

    // Numbers outside the range are limited to its ends: 50k is above 20000 Hz and gives 1.0, 5 Hz
    // is below 10 Hz and gives 0.0. The Mix row for 0 starts at 0.2, since at 0.5 the balance is
    // already 0 and the entry would change nothing.
    const Case cases[] = {
        { "120", lp, 0.5f, Close::returnKey, lowPassAt (120.0) },
        { "120 Hz", lp, 0.5f, Close::returnKey, lowPassAt (120.0) },
        { "120hz", lp, 0.5f, Close::tabKey, lowPassAt (120.0) },
        { "1.2k", lp, 0.5f, Close::returnKey, lowPassAt (1200.0) },
        { "1.2 kHz", lp, 0.5f, Close::clickElsewhere, lowPassAt (1200.0) },
        { "1,2 kHz", lp, 0.5f, Close::returnKey, lowPassAt (1200.0) },
        { "50k", lp, 0.5f, Close::returnKey, 1.0f },
        { "5 Hz", lp, 0.5f, Close::returnKey, 0.0f },
        { "-3", lp, 0.5f, Close::returnKey, 0.0f },
        { "-9", amount, 0.5f, Close::returnKey, amountAt (-9.0) },
        { "-9 dB", amount, 0.5f, Close::tabKey, amountAt (-9.0) },
        { "-9db", amount, 0.5f, Close::clickElsewhere, amountAt (-9.0) },
        { "\u22129 dB", amount, 0.5f, Close::returnKey, amountAt (-9.0) },
        { "+6 dB", amount, 0.5f, Close::returnKey, 1.0f },
        { "-200", amount, 0.5f, Close::returnKey, 0.0f },
        { "50", mix, 0.5f, Close::returnKey, mixAt (50.0) },
        { "50 %", mix, 0.5f, Close::returnKey, mixAt (50.0) },
        { "-25%", mix, 0.5f, Close::tabKey, mixAt (-25.0) },
        { "0", mix, 0.2f, Close::clickElsewhere, mixAt (0.0) },
        { "150", mix, 0.5f, Close::returnKey, 1.0f },
        { "", lp, 0.5f, Close::returnKey, std::nullopt },
        { "loud", amount, 0.5f, Close::returnKey, std::nullopt },
        { "-", amount, 0.5f, Close::returnKey, std::nullopt },
        { "12 dB", lp, 0.5f, Close::returnKey, std::nullopt },
        { "1e3", lp, 0.5f, Close::returnKey, std::nullopt },
        { "5 5", mix, 0.5f, Close::tabKey, std::nullopt },
        { "120", lp, 0.5f, Close::escapeKey, std::nullopt },
        { "-9", amount, 0.5f, Close::escapeKey, std::nullopt },
    };

    auto* peer = showFocused();

    if (peer == nullptr)
        GTEST_SKIP() << "the display gives the window no keyboard focus";

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (juce::CharPointer_UTF8 (c.typed)) + " then close " + juce::String ((int) c.close));
        auto& knob = (access.get()->*c.knob)();
        auto& parameter = parameterOf (knob);
        parameter.setValue (c.from);
        // The tick brings the knob to the parameter's start value before the log is cleared, so
        // nothing of the set-up is counted as typing.
        editor->timerCallback();
        host.events.clear();

        zp44test::clickThroughPeer (*peer, centreOf (knob), ctrlClick);
        // The test stops if the field is not open or lacks the focus, as the keys below would then
        // reach something else.
        ASSERT_TRUE (access->valueField().isOpen());
        ASSERT_TRUE (access->valueField().hasKeyboardFocus (false));
        // Opening alone must not begin a gesture; that waits for the commit.
        EXPECT_TRUE (host.events.isEmpty()) << host.events.joinIntoString (", ");

        // Typing replaces the selected text; Backspace clears it for the empty text.
        peer->handleKeyPress (juce::KeyPress (juce::KeyPress::backspaceKey));
        type (*peer, c.typed);

        switch (c.close)
        {
            case Close::returnKey:
                peer->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
                break;
            case Close::tabKey:
                peer->handleKeyPress (juce::KeyPress (juce::KeyPress::tabKey));
                break;
            case Close::escapeKey:
                peer->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey));
                break;
            case Close::clickElsewhere:
                zp44test::clickThroughPeer (*peer, { 20.0f, 200.0f });
                break;
        }

        EXPECT_FALSE (access->valueField().isOpen());
        EXPECT_FALSE (access->valueField().isVisible());
        const auto index = juce::String (parameter.getParameterIndex());

        if (c.expected.has_value())
        {
            // The tolerance is finer than the knob's step of 0.001: -9 dB must arrive as 0.90625
            // and not as the snapped 0.906.
            EXPECT_NEAR (parameter.getValue(), *c.expected, 1.0e-6f);
            EXPECT_EQ (host.events, juce::StringArray ("begin " + index, "value " + index, "end " + index));
        }
        else
        {
            // Exact equality, because the parameter must not be written at all, not even with a
            // rounded copy of its value.
            EXPECT_EQ (parameter.getValue(), c.from);
            EXPECT_TRUE (host.events.isEmpty()) << host.events.joinIntoString (", ");
        }

        // The keys go back to the host: no control keeps them.
        EXPECT_EQ (focusedControl(), nullptr);
    }
}

TEST_F (EditorValueEntryTest, EveryWayInOpensTheFieldWithTheBubblesTextSelectedAndNamed)
{
    auto* peer = showFocused();

    if (peer == nullptr)
        GTEST_SKIP() << "the display gives the window no keyboard focus";

    // focusAfter is the component that has the focus once the entry is done: the knob if it had it
    // before, otherwise none.
    struct Case
    {
        const char* name;
        std::function<void()> opener;
        juce::Component* focusAfter;
    };

    auto& lp = access->lp();
    // Runs the action of the menu's first entry without showing the menu. next has to come before
    // getItem, and the menu is kept in a variable because the iterator walks its items in place.
    const auto enterValueItem = [this, &lp]
    {
        const auto menu = access->knobMenu (lp);
        juce::PopupMenu::MenuItemIterator items (menu);
        items.next();
        items.getItem().action();
    };
    const Case cases[] = {
        { "ctrl-click", [&]
          { zp44test::clickThroughPeer (*peer, centreOf (lp), ctrlClick); },
          nullptr },
        { "menu item", enterValueItem, nullptr },
        { "return on the focused knob", [&]
          {
        lp.grabKeyboardFocus();
        peer->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
         },
          &lp },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        processor.lowPassParam->setValue (lowPassAt (1000.0));
        editor->timerCallback();
        c.opener();

        auto& field = access->valueField();
        ASSERT_TRUE (field.isOpen());
        EXPECT_TRUE (field.hasKeyboardFocus (false));
        EXPECT_EQ (field.getText(), access->valueText (*processor.lowPassParam, processor.lowPassParam->getValue()));
        // With all of the text selected, the first typed character replaces it.
        EXPECT_EQ (field.getHighlightedRegion(), juce::Range<int> (0, field.getTotalNumChars()));
        EXPECT_TRUE (lp.getBoundsInParent().contains (field.getBounds().getCentre()));
        ASSERT_NE (field.getAccessibilityHandler(), nullptr);
        EXPECT_EQ (field.getAccessibilityHandler()->getTitle(), "LowPass value");

        // Committed unchanged: the host hears nothing, and the keys return where they were.
        host.events.clear();
        peer->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
        EXPECT_TRUE (host.events.isEmpty()) << host.events.joinIntoString (", ");
        EXPECT_EQ (focusedControl(), c.focusAfter);
        // The last way in leaves the focus on the knob; dropping it lets each case start with no
        // focused component.
        juce::Component::unfocusAllComponents();
    }
}

TEST_F (EditorValueEntryTest, AMovingCtrlDragDragsAndOpensNoField)
{
    auto& window = open();
    auto& mix = access->mix();
    mix.setValue (0.5, juce::dontSendNotification);
    const auto start = mix.getLocalBounds().getCentre().toFloat();
    const auto ctrl = juce::ModifierKeys (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::leftButtonModifier);

    // The events go straight to the knob, so this needs neither a peer nor the focus. The press
    // alone must not open the field, since it may still turn into a drag.
    mix.mouseDown (zp44test::mouseEventAt (mix, start, start, 1, ctrl));
    mix.mouseDrag (zp44test::mouseEventAt (mix, start.translated (0.0f, -50.0f), start, 1, ctrl));
    mix.mouseUp (zp44test::mouseEventAt (mix, start.translated (0.0f, -50.0f), start, 1, ctrl));

    // 50 of the 500 pixels that cover the range add 0.1, as in a drag without ctrl.
    EXPECT_NEAR (mix.getValue(), 0.6, 1e-9);
    EXPECT_FALSE (access->valueField().isOpen());
    juce::ignoreUnused (window);
}

TEST_F (EditorValueEntryTest, TheFieldTakesTheKeyboardFromTheHostAndGivesItBack)
{
    if (showFocused() == nullptr)
        GTEST_SKIP() << "the display gives the window no keyboard focus";

    // The host's own window holds the keyboard, with no component of ours focused.
    juce::Component hostWindow;
    hostWindow.setBounds (400, 0, 200, 200);
    // Without this the component has no native window, and getPeer returns null.
    hostWindow.addToDesktop (0);
    hostWindow.setVisible (true);
    auto* hostPeer = hostWindow.getPeer();
    ASSERT_NE (hostPeer, nullptr);
    hostPeer->grabFocus();
    // This has to hold before the click; otherwise finding the host focused at the end would not
    // show that the focus was given back.
    ASSERT_TRUE (hostPeer->isFocused());

    auto* peer = editor->getPeer();
    zp44test::clickThroughPeer (*peer, centreOf (access->mix()), ctrlClick);
    EXPECT_TRUE (peer->isFocused());
    EXPECT_TRUE (access->valueField().hasKeyboardFocus (false));

    type (*peer, "25");
    peer->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_NEAR (processor.mixParam->getValue(), mixAt (25.0), 1.0e-6f);
    EXPECT_TRUE (hostPeer->isFocused());
    EXPECT_FALSE (peer->isFocused());
}
