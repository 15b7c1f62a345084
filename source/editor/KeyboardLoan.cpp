/*
 * Reads and sets the native keyboard focus through one pair of functions per platform: Xlib on
 * Linux, Win32 on Windows, stubs elsewhere. borrow keeps the focused window as a plain integer,
 * and giveBack passes it to focusWindow, which checks it before use.
 */
#if defined(__linux__)
    // Has to come before KeyboardLoan.h, which pulls in the JUCE header that reads it; JUCE_LINUX
    // is not defined yet at this point.
    #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif

#include "KeyboardLoan.h"

#if JUCE_WINDOWS
    #include <windows.h>
#endif

namespace
{
#if JUCE_LINUX
juce::pointer_sized_int focusedWindow()
{
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();

    if (display == nullptr)
        return 0;

    ::Window window = None;
    int revertTo = 0;
    juce::X11Symbols::getInstance()->xGetInputFocus (display, &window, &revertTo);
    return (juce::pointer_sized_int) window;
}

void focusWindow (juce::pointer_sized_int window)
{
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();

    // None and PointerRoot are no windows to give anything back to.
    if (display == nullptr || window == None || window == PointerRoot)
        return;

    XWindowAttributes attributes;

    // X answers with a BadMatch error when the focus is set to a window that is not viewable.
    if (juce::X11Symbols::getInstance()->xGetWindowAttributes (display, (::Window) window, &attributes) != 0 && attributes.map_state == IsViewable)
        juce::X11Symbols::getInstance()->xSetInputFocus (display, (::Window) window, RevertToParent, CurrentTime);
}
#elif JUCE_WINDOWS
juce::pointer_sized_int focusedWindow()
{
    return (juce::pointer_sized_int) GetFocus();
}

void focusWindow (juce::pointer_sized_int window)
{
    const auto handle = (HWND) window;

    if (handle != nullptr && IsWindow (handle))
        SetFocus (handle);
}
#else
juce::pointer_sized_int focusedWindow()
{
    return 0;
}

void focusWindow (juce::pointer_sized_int) {}
#endif
} // namespace

KeyboardLoan::KeyboardLoan() = default;

KeyboardLoan::~KeyboardLoan() = default;

void KeyboardLoan::borrow()
{
    previousWindow = focusedWindow();
    borrowed = true;
}

void KeyboardLoan::giveBack()
{
    // Clears the flag as it tests it, so a second call leaves the focus alone.
    if (! std::exchange (borrowed, false))
        return;

    focusWindow (previousWindow);
}
