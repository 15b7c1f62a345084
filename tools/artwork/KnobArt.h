#pragma once

#include "../../source/editor/EditorLayout.h"

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
/** One knob: its control's place (whose size is the strip's frame size), the knob's outer
        radius, its caption on the panel and the name of the picture it is written to. */
struct KnobStyle
{
    zp44::layout::Box box;
    float radius;
    const char* caption;
    const char* pictureName;
};

inline constexpr KnobStyle knobStyles[] = { { zp44::layout::amountKnob, 50.0f, "AMOUNT", "amount" },
                                            { zp44::layout::lpKnob, 27.0f, "LP", "lp" },
                                            { zp44::layout::mixKnob, 27.0f, "MIX", "mix" } };

/** The pointer's angle in radians, clockwise from straight up, at a (fractional) frame position:
        lower left at 0, straight up at 64, lower right at 127. */
float knobAngle (float framePosition);

/** Where the knob's centre sits in its frame. */
juce::Point<float> knobCentre (const KnobStyle& style);

/** Where the knob's centre sits on the panel, over its seat. */
juce::Point<float> knobCentreOnPanel (const KnobStyle& style);

/** All 128 frames stacked top to bottom, transparent around the knob and its shadow, with
        density pixels per unit of the control's box. */
juce::Image renderKnobStrip (const KnobStyle& style, int density);
} // namespace artwork
