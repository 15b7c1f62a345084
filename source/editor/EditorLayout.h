#pragma once

namespace zp44::layout
{
/** A rectangle in the editor's pixel coordinates. */
struct Box
{
    int x, y, w, h;
};

// The editor places its controls here and the artwork generator draws their seats and
// captions under the same boxes; each box is the frame size of the control's image strip.
inline constexpr int editorWidth = 275;
inline constexpr int editorHeight = 600;
inline constexpr Box amountKnob { 65, 365, 144, 146 };
inline constexpr Box lpKnob { 45, 254, 77, 77 };
inline constexpr Box mixKnob { 153, 254, 78, 77 };
inline constexpr Box meter { 81, 85, 113, 78 };
inline constexpr Box meterSwitch { 99, 176, 71, 46 };
inline constexpr Box aboutPanel { 54, 70, 167, 92 };

// The frames in each knob's strip and in the meter switch's (IN, then OUT).
inline constexpr int knobFrames = 128;
inline constexpr int switchFrames = 2;

/** The logo mark's square; a click at x in 114...160 and y in 5...51 (inclusive) toggles the about panel. */
inline constexpr Box logoMark { 114, 5, 47, 47 };
} // namespace zp44::layout
