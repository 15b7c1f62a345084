#pragma once

#include "Zp44AudioProcessorEditor.h"

// Last: Xlib's macros (None, Bool, Status) would break the headers above.
#include <X11/Xlib.h>

/** What the window tests' hosts share: the host's own X11 window, and the editor and its knobs
    found among JUCE's windows in this process. */
namespace windowtest
{
/** A top-level X11 window of the host's, the parent the plug-in's window embeds in. */
class HostWindow final
{
public:
    HostWindow()
        : display (XOpenDisplay (nullptr))
    {
        if (display != nullptr)
        {
            // As hosts do: on a bare X server such as Xvfb no window manager has made the atoms
            // (WM_STATE, ...) that a window's set-up names, and Xlib's default handler would end
            // the process over them.
            XSetErrorHandler ([] (Display*, XErrorEvent*)
                              { return 0; });
            window = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 600, 1200, 0, 0, 0);
            XMapWindow (display, window);
            XFlush (display);
        }
    }

    ~HostWindow()
    {
        if (display != nullptr)
        {
            XDestroyWindow (display, window);
            XCloseDisplay (display);
        }
    }

    HostWindow (const HostWindow&) = delete;
    HostWindow& operator= (const HostWindow&) = delete;

    Display* const display;
    ::Window window = 0;
};

// The editor in the window the host embeds.
inline Zp44AudioProcessorEditor* findEditor()
{
    auto& desktop = juce::Desktop::getInstance();

    for (int i = 0; i < desktop.getNumComponents(); ++i)
        for (auto* child : desktop.getComponent (i)->getChildren())
            if (auto* editor = dynamic_cast<Zp44AudioProcessorEditor*> (child))
                return editor;

    return nullptr;
}

inline juce::Slider* findKnob (juce::Component& parent, const juce::String& title)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* slider = dynamic_cast<juce::Slider*> (child); slider != nullptr && slider->getTitle() == title)
            return slider;

        if (auto* found = findKnob (*child, title))
            return found;
    }

    return nullptr;
}

} // namespace windowtest
