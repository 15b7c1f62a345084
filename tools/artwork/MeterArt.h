#pragma once

#include "Lettering.h"

#include <optional>

namespace artwork
{
/** The meter window: a warm, backlit face behind glass, holding the VU needle strip and, when
        open, the about panel. Every picture that shows part of it is cut from the same layers at
        the part's place in the editor, so the needle strip and the about panel join the
        background without a seam. Everything is drawn in the editor's units with density pixels
        per unit, so the 2x pictures come from the same drawing as the 1x ones. */
class MeterArt final
{
public:
    MeterArt (const Lettering& lettering, int density);

    /** The window's glass in the editor's coordinates. */
    static juce::Rectangle<int> window();

    /** The face, scale, pivot cover and glass, drawn into the background at the window's place;
        g draws in pixels, not units. */
    void drawWindow (juce::Graphics& g) const;

    /** The 128 needle frames; frame k points at meterFrameLevels[k] on the printed scale. */
    juce::Image renderVuStrip() const;

    /** The about panel's ground: the bare glowing face behind its glass, with a border in the link's colour. */
    juce::Image renderAbout() const;

private:
    juce::Point<float> pivot() const;
    void drawScale (juce::Graphics& g) const;
    void drawNeedle (juce::Graphics& g, float framePosition) const;
    void drawCover (juce::Graphics& g) const;
    void drawLayers (juce::Graphics& g, juce::Point<int> origin, bool withScale, std::optional<float> needleFrame) const;

    juce::Image blankLayer() const;

    const Lettering& lettering;
    const int density;
    juce::Image face, scale, cover, glass;
};
} // namespace artwork
