#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Space and Return press whichever switch or button has keyboard focus, as they press a
    platform's own buttons. */
bool isActivationKey (const juce::KeyPress& key);
