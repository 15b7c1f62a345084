/*
 * Checks the menus a right click opens in the editor. The first test builds the menus of three
 * knobs directly, without and then with a fake host context, compares the item texts, runs items
 * through their actions and reads what reached the host. The second clicks through a real window
 * and looks for the open menu among the desktop's components.
 */
#include "EditorFixture.h"

namespace
{
using EditorKnobMenuTest = EditorOnDesktopTest;

// A separator becomes "---", so one comparison covers texts, order and grouping.
juce::StringArray itemTexts (const juce::PopupMenu& menu)
{
    juce::StringArray texts;

    for (juce::PopupMenu::MenuItemIterator items (menu); items.next();)
        texts.add (items.getItem().isSeparator ? "---" : items.getItem().text);

    return texts;
}

// Calls the item's action directly, with no menu on the screen. A text that matches no item does
// nothing, so the caller's next expectation has to notice it.
void choose (const juce::PopupMenu& menu, const juce::String& text)
{
    for (juce::PopupMenu::MenuItemIterator items (menu); items.next();)
        if (items.getItem().text == text)
            items.getItem().action();
}

// A VST3 host's per-parameter menu as JUCE's wrapper hands it to the editor: its items act in the host.
class FakeHostContext final : public juce::AudioProcessorEditorHostContext
{
public:
    std::unique_ptr<juce::HostProvidedContextMenu> getContextMenuForParameter (const juce::AudioProcessorParameter* parameter) const override
    {
        asked.add (parameter->getName (100));
        return std::make_unique<Menu> (chosen);
    }

    // Both lists are mutable because JUCE declares getContextMenuForParameter const, yet the fake
    // records from there.
    mutable juce::StringArray asked;
    mutable juce::StringArray chosen;

private:
    class Menu final : public juce::HostProvidedContextMenu
    {
    public:
        explicit Menu (juce::StringArray& chosenItems)
            : chosen (chosenItems) {}

        juce::PopupMenu getEquivalentPopupMenu() const override
        {
            juce::PopupMenu menu;
            // Like the wrapper's, the items outlive this object.
            auto& list = chosen;
            // Captures the list, not this: a captured this would dangle once the Menu is
            // destroyed, while the list lives as long as the FakeHostContext.
            menu.addItem ("Automate", [&list]
                          { list.add ("Automate"); });
            menu.addItem ("Show Automation Lane", [&list]
                          { list.add ("Show Automation Lane"); });
            return menu;
        }

        void showNativeMenu (juce::Point<int>) const override {}

    private:
        juce::StringArray& chosen;
    };
};
} // namespace

TEST_F (EditorKnobMenuTest, TheKnobMenuTypesResetsAndThenOffersTheHostsItems)
{
    open();
    const auto enterValue = juce::String (juce::CharPointer_UTF8 ("Enter value\xe2\x80\xa6"));

    struct Case
    {
        Knob& knob;
        juce::AudioProcessorParameter& parameter;
        const char* reset;
        float resetValue;
    };

    const Case cases[] = {
        { access->amount(), *processor.amountParam, "Reset (-16.32 dB)", 0.83f },
        { access->lp(), *processor.lowPassParam, "Reset (20000.000 Hz)", 1.0f },
        { access->mix(), *processor.mixParam, "Reset (0.00 %)", 0.5f },
    };

    FakeHostContext hostContext;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.reset);
        // From the second case on, the context of the case before is still set and would add the
        // host's items to this menu.
        editor->setHostContext (nullptr);
        EXPECT_EQ (itemTexts (access->knobMenu (c.knob)), juce::StringArray (enterValue, c.reset));

        editor->setHostContext (&hostContext);
        const auto menu = access->knobMenu (c.knob);
        EXPECT_EQ (itemTexts (menu), juce::StringArray (enterValue, c.reset, "---", "Automate", "Show Automation Lane"));
        EXPECT_EQ (hostContext.asked.strings.getLast(), c.parameter.getName (100));

        // 0.1 differs from all three reset values, so the reset has something to change. The
        // events are cleared after this, which leaves only those of the reset.
        c.parameter.setValue (0.1f);
        editor->timerCallback();
        host.events.clear();
        choose (menu, c.reset);
        EXPECT_NEAR (c.parameter.getValue(), c.resetValue, 1.0e-6f);
        const auto index = juce::String (c.parameter.getParameterIndex());
        EXPECT_EQ (host.events, juce::StringArray ("begin " + index, "value " + index, "end " + index));

        hostContext.chosen.clear();
        choose (menu, "Show Automation Lane");
        EXPECT_EQ (hostContext.chosen, juce::StringArray ("Show Automation Lane"));
    }

    // The context is a local that dies before the fixture's editor, which must not keep a pointer
    // to it.
    editor->setHostContext (nullptr);
}

TEST_F (EditorKnobMenuTest, ARightClickShowsTheKnobsMenuOnAKnobAndTheSizeMenuOnThePanel)
{
    auto* peer = showFocused();

    if (peer == nullptr)
        GTEST_SKIP() << "the display gives the window no keyboard focus";

    // What the menu window on the screen offers, read as screen readers read it.
    const auto shownItems = [this]
    {
        juce::StringArray titles;

        for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
        {
            auto* window = juce::Desktop::getInstance().getComponent (i);

            // The editor's own window is on the desktop too; its children are not menu items.
            if (window == editor.get() || ! window->isVisible())
                continue;

            for (auto* child : window->getChildren())
                if (auto* handler = child->getAccessibilityHandler())
                    titles.add (handler->getTitle());
        }

        return titles;
    };

    const auto rightClick = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
    zp44test::clickThroughPeer (*peer, centreOf (access->mix()), rightClick);
    EXPECT_TRUE (shownItems().contains ("Reset (0.00 %)")) << shownItems().joinIntoString (", ");
    // True only if a menu was open. Closing it keeps its items out of the next check.
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());

    zp44test::clickThroughPeer (*peer, { 20.0f, 200.0f }, rightClick);
    EXPECT_TRUE (shownItems().contains ("150 %")) << shownItems().joinIntoString (", ");
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
}
