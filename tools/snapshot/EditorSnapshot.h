#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

/** What the window should show: knob positions as normalised parameter values (unset keeps the
    parameter's default), the meter reading, the switch, whether the about panel is open and the
    window scale in percent (one of windowScales). */
struct SnapshotSettings
{
    std::optional<float> amount, lowPass, mix;
    float meterDb = -100.0f;
    bool meterFollowsOutput = false;
    bool aboutOpen = false;
    int windowScale = 100;
};

/** Renders the editor of a fresh processor in that state, as the host would show it, one pixel per
    pixel of the scaled window, once the pictures it draws are decoded. The user's remembered scale
    is neither used nor changed. Needs JUCE's message manager and a display (Xvfb will do). */
juce::Image renderEditorSnapshot (const SnapshotSettings& settings);
