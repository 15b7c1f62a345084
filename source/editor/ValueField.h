#pragma once

#include "KeyboardLoan.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The small field over a knob in which the user types a value. It opens holding a text, all
    selected, and takes the keyboard, from the host if need be. Return, Tab or a mouse click
    anywhere outside it commits what it holds, and so does the keyboard going elsewhere; Escape
    cancels, and the text it opened with, committed unchanged, commits nothing. Closing hands the
    keyboard back where it was: to the component that held it when the field opened, or else to
    the window that did (the host's). Message thread. */
class ValueField final : public juce::TextEditor
{
public:
    ValueField();
    ~ValueField() override;

    /** Opens the field at bounds (in its parent's coordinates) holding text; title names it for
        screen readers. On a commit, commit receives the text as it then stands. A field already
        open is cancelled first. */
    void open (juce::Rectangle<int> bounds, const juce::String& text, const juce::String& title, std::function<void (const juce::String&)> commit);

    /** Closes the field, handing its text to the commit function when commit is true; nothing
        when it is not open. */
    void close (bool commit);

    bool isOpen() const noexcept { return commitAction != nullptr; }

    bool keyPressed (const juce::KeyPress& key) override;
    void focusLost (FocusChangeType cause) override;

    /** Called whenever the field has opened or closed. */
    std::function<void()> onOpenOrClose;

private:
    /** Sees every mouse button go down in the process, so a click outside the field commits it
        even where the click takes no keyboard focus (the knobs and the bare panel take none). */
    class ClickOutside final : public juce::MouseListener
    {
    public:
        explicit ClickOutside (ValueField& fieldToWatch)
            : field (fieldToWatch) {}

        void mouseDown (const juce::MouseEvent& e) override;

    private:
        ValueField& field;
    };

    void notifyOpenOrClose();

    ClickOutside clickOutside { *this };
    KeyboardLoan keyboard;
    juce::Component::SafePointer<juce::Component> focusBefore;
    std::function<void (const juce::String&)> commitAction;
    juce::String openedWith;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ValueField)
};
