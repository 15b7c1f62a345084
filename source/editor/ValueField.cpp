/*
 * Runs one edit at a time in a text box that is hidden between edits. open stores the commit
 * function, whose presence is also the flag that the field is open, and the keys, a loss of focus
 * and a press outside all end in close. close may be entered again while it hides the field, so it
 * clears that flag before anything else.
 */
#include "ValueField.h"

namespace
{
constexpr int maximumLength = 40;
const juce::Colour fieldColour { 0xff1e1d1c };
const juce::Colour textColour { 0xfff2efe9 };
const juce::Colour outlineColour { 0xffe0a030 };
} // namespace

ValueField::ValueField()
{
    setMultiLine (false);
    setReturnKeyStartsNewLine (false);
    setTabKeyUsedAsCharacter (false);
    setScrollbarsShown (false);
    setPopupMenuEnabled (false);
    setInputRestrictions (maximumLength);
    setJustification (juce::Justification::centred);
    setSelectAllWhenFocused (true);
    setColour (juce::TextEditor::backgroundColourId, fieldColour);
    setColour (juce::TextEditor::textColourId, textColour);
    setColour (juce::TextEditor::outlineColourId, outlineColour);
    setColour (juce::TextEditor::focusedOutlineColourId, outlineColour);
}

ValueField::~ValueField()
{
    // The desktop keeps a plain pointer to the listener, which must not outlast a field destroyed
    // while open.
    juce::Desktop::getInstance().removeGlobalMouseListener (&clickOutside);
}

void ValueField::open (juce::Rectangle<int> bounds, const juce::String& text, const juce::String& title, std::function<void (const juce::String&)> commit)
{
    // Ending an earlier edit first also moves the focus off this field, so the next line does not
    // record the field itself as the place to return to.
    close (false);

    focusBefore = juce::Component::getCurrentlyFocusedComponent();
    commitAction = std::move (commit);
    setBounds (bounds);
    setTitle (title);
    setText (text, false);
    openedWith = text;
    setVisible (true);
    toFront (false);

    keyboard.borrow();
    // A component can take the focus only while it is showing, hence after setVisible.
    grabKeyboardFocus();
    selectAll();
    juce::Desktop::getInstance().addGlobalMouseListener (&clickOutside);
    notifyOpenOrClose();
}

void ValueField::close (bool commit)
{
    if (! isOpen())
        return;

    // Cleared first: hiding the field takes its focus, which would close it again.
    const auto action = std::exchange (commitAction, nullptr);
    juce::Desktop::getInstance().removeGlobalMouseListener (&clickOutside);
    const auto typed = getText();
    // Asked before hiding, which takes the focus away and would make the answer false.
    const auto hadKeyboard = hasKeyboardFocus (false);
    setVisible (false);

    // Where the keyboard already went elsewhere (the host, another control), it stays there.
    if (hadKeyboard)
    {
        if (focusBefore != nullptr && focusBefore->isShowing())
        {
            focusBefore->grabKeyboardFocus();
        }
        else
        {
            juce::Component::unfocusAllComponents();
            keyboard.giveBack();
        }
    }

    focusBefore = nullptr;

    // The text it opened with, committed unchanged, would only round the value it shows.
    if (commit && typed != openedWith)
        action (typed);

    notifyOpenOrClose();
}

bool ValueField::keyPressed (const juce::KeyPress& key)
{
    if (key.isKeyCode (juce::KeyPress::returnKey) || key.isKeyCode (juce::KeyPress::tabKey))
    {
        close (true);
        return true;
    }

    if (key.isKeyCode (juce::KeyPress::escapeKey))
    {
        close (false);
        return true;
    }

    return juce::TextEditor::keyPressed (key);
}

void ValueField::focusLost (FocusChangeType cause)
{
    juce::TextEditor::focusLost (cause);
    // When close itself caused the loss of focus, the field no longer counts as open and this call
    // does nothing.
    close (true);
}

void ValueField::notifyOpenOrClose()
{
    if (onOpenOrClose != nullptr)
        onOpenOrClose();
}

void ValueField::ClickOutside::mouseDown (const juce::MouseEvent& e)
{
    auto* clicked = e.eventComponent;

    // A text editor shows its text in child components, so a press inside the field can arrive
    // with a child as its target.
    if (clicked != &field && ! field.isParentOf (clicked))
        field.close (true);
}
