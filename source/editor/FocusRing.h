#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Marks the control that has keyboard focus: a thin amber outline just inside its area, in the
    colour of the meter's glow, drawn by the control's own look over its picture. */
void drawFocusRing (juce::Graphics& g, juce::Rectangle<int> area);
