#pragma once

/** Lets JUCE windows open on a bare X server such as Xvfb, where no window manager has created the
    atoms (WM_PROTOCOLS, WM_STATE, ...) that JUCE names when it sets up a window. The requests that
    name them fail there; like JUCE's own applications, the process then ignores X errors instead of
    letting Xlib end it. Call once before the first window opens. */
void ignoreXErrorsOnBareDisplays();
