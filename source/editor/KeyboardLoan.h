#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Remembers which native window holds the keyboard before our window takes it, and hands it back.
    Hosts embed the window without always giving it the keyboard (VST 2.4 and LV2 hosts under X11
    rarely do), so a field that wants typing takes it for itself; when the field closes, the
    keys go back to whoever had them (the host's transport shortcuts, say). Message thread. */
class KeyboardLoan final
{
public:
    KeyboardLoan();
    ~KeyboardLoan();

    /** Notes the window that holds the keyboard now. Call it before focusing our own component. */
    void borrow();

    /** Gives the keyboard back to the window noted by borrow, if it still exists; nothing when
        nothing was borrowed. */
    void giveBack();

private:
    juce::pointer_sized_int previousWindow = 0;
    bool borrowed = false;

    JUCE_DECLARE_NON_COPYABLE (KeyboardLoan)
};
