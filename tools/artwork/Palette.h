#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork::palette
{
// Anthracite brushed panel.
inline const juce::Colour panelTop { 0xff3d3f44 };
inline const juce::Colour panelBottom { 0xff242529 };
inline const juce::Colour bezel { 0xff55575c };
inline const juce::Colour well { 0xff141416 };

// Cream printing, with a dark undercut so it reads as screen print on metal.
inline const juce::Colour print { 0xffe8dec7 };
inline const juce::Colour printShadow { 0xff09090a };

// Knobs: black bakelite skirt, brushed aluminium cap, cream index.
inline const juce::Colour knobBody { 0xff222327 };
inline const juce::Colour knobCap { 0xffb3b5b9 };
inline const juce::Colour indicator { 0xfff4e9d2 };

// Chrome of the toggle switch and the screws.
inline const juce::Colour chrome { 0xffc9ccd1 };
inline const juce::Colour steel { 0xff8d9096 };

// Copper accent of the logo mark.
inline const juce::Colour copper { 0xffc06a40 };
inline const juce::Colour enamel { 0xff1c1511 };

// The warm, backlit meter face; the about panel uses the same surface.
inline const juce::Colour faceBright { 0xfffff0c8 };
inline const juce::Colour faceWarm { 0xfff3c980 };
inline const juce::Colour faceEdge { 0xffc27c37 };
inline const juce::Colour ink { 0xff2b1b10 };
inline const juce::Colour redZone { 0xffc4352a };
inline const juce::Colour bakelite { 0xff1b1613 };

/** The about panel's text colour, taken up by its border so the panel reads as one piece. */
inline const juce::Colour link { 0xffae523a };
} // namespace artwork::palette
