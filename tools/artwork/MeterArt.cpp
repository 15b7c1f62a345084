/*
 * Builds the VU meter's pictures from four layers that the constructor draws once at the given
 * density: face, scale, cover and glass. drawLayers stacks them in that order and draws the needle
 * between scale and cover, so the strip's frames differ in the needle alone. The panel's window,
 * the strip and the about picture all go through it with their own origins, which keeps them
 * aligned. Scale marks and needle get their angles from the same needleAngle, so a frame's needle
 * points at the level the table gives for it.
 */
#include "MeterArt.h"

#include "Palette.h"
#include "Shading.h"
#include "../../source/editor/EditorLayout.h"
#include "../../source/editor/MeterScale.h"

namespace artwork
{
namespace
{
    constexpr float cornerRadius = 6.0f;
    // 47 degrees to either side of straight up.
    constexpr float sweep = juce::MathConstants<float>::pi * 47.0f / 180.0f;
    constexpr float scaleRadius = 60.0f;
    // Just short of the long marks, which end at 66.5.
    constexpr float needleRadius = 66.0f;
    constexpr float labelRadius = 72.0f;
    constexpr float coverRadius = 21.0f;
    // Taken from the table, so the strip's length and the spacing of the angles follow its size.
    constexpr int lastFrame = (int) zp44::meterFrameLevels.size() - 1;

    /** Where a reading sits on the scale, in frames: the table read backwards, straight between its entries. */
    float framePosition (float levelDb)
    {
        const auto& levels = zp44::meterFrameLevels;

        // The levels have to rise from entry to entry: the first upper bound that isn't exceeded
        // picks the segment, and two equal levels would divide by zero.
        for (int i = 0; i < lastFrame; ++i)
        {
            const auto low = levels[(size_t) i];
            const auto high = levels[(size_t) i + 1];

            // A level halfway between entries i and i + 1 gives i + 0.5. The clamp puts levels
            // below the first entry at 0, and those above the last one fall through to lastFrame.
            if (levelDb <= high)
                return (float) i + juce::jlimit (0.0f, 1.0f, (levelDb - low) / (high - low));
        }

        return (float) lastFrame;
    }

    /** The needle's angle clockwise from straight up: frames are evenly spaced across the sweep. */
    float needleAngle (float position)
    {
        // Position 0 gives -47 degrees, the middle of the table 0 and lastFrame +47.
        return -sweep + 2.0f * sweep * position / (float) lastFrame;
    }

    juce::Point<float> onDial (juce::Point<float> pivot, float angle, float radius)
    {
        // The cosine is negated because y grows downwards.
        return pivot + juce::Point<float> (std::sin (angle), -std::cos (angle)) * radius;
    }

    juce::Rectangle<float> glassBox()
    {
        // Layers are drawn in the window's own coordinates, with its corner at 0, 0.
        return MeterArt::window().withZeroOrigin().toFloat();
    }

    Rgba facePixel (float x, float y)
    {
        const auto p = juce::Point<float> (x, y);
        const auto box = glassBox();

        if (roundedBoxDistance (p, box, cornerRadius) > 0.0f)
            return {};

        // Lamps behind the lower middle of the face; the bezel's lip shades the top and left edges.
        const auto dx = (x - box.getCentreX()) / (0.62f * box.getWidth());
        // The glow is 1 at the lamps' centre, 80 % of the way down. At the left edge on that
        // height dx is 0.81, which still leaves 0.52.
        const auto dy = (y - 0.8f * box.getHeight()) / (0.9f * box.getHeight());
        const auto glow = std::exp (-(dx * dx + dy * dy));
        // Two blends in a row: edge colour to warm up to a glow of 0.6, then warm to bright above
        // it.
        const auto warm = mix (Rgba::of (palette::faceEdge), Rgba::of (palette::faceWarm), smoothStep (0.05f, 0.6f, glow));
        const auto lamp = mix (warm, Rgba::of (palette::faceBright), smoothStep (0.6f, 1.0f, glow));
        // The distance is taken to a box moved right and down, so points along the top and left
        // count as nearer its edge, or outside it, and lose up to 62 % of their light.
        const auto lip = smoothStep (-9.0f, 1.0f, roundedBoxDistance (p - juce::Point<float> (1.5f, 2.5f), box, cornerRadius));
        return lamp.lit (1.0f - 0.62f * lip);
    }

    Rgba glassPixel (float x, float y)
    {
        const auto box = glassBox();

        if (roundedBoxDistance ({ x, y }, box, cornerRadius) > 0.0f)
            return {};

        // One broad reflection across the upper left, as from a window behind the listener.
        const auto edge = y - (0.46f * box.getHeight() - 0.2f * (x - box.getCentreX()));
        // The reflection ends along a slanted line, about 62 units down at the left edge and 27 at
        // the right, and weakens towards the bottom.
        return Rgba::of (juce::Colours::white, 0.13f * (1.0f - smoothStep (-5.0f, 5.0f, edge)) * (1.0f - 0.6f * y / box.getHeight()));
    }
} // namespace

// blankLayer() reads density, so density has to be initialised before the four images, which
// depends on their order in the class.
MeterArt::MeterArt (const Lettering& letteringToUse, int densityToUse)
    : lettering (letteringToUse), density (densityToUse), face (blankLayer()), scale (blankLayer()), cover (blankLayer()), glass (blankLayer())
{
    shadePixels (face, density, 4, facePixel);
    shadePixels (glass, density, 1, glassPixel);

    juce::Graphics scaleGraphics (scale);
    // Lets the drawing code work in layout units at either density.
    scaleGraphics.addTransform (juce::AffineTransform::scale ((float) density));
    drawScale (scaleGraphics);
    juce::Graphics coverGraphics (cover);
    coverGraphics.addTransform (juce::AffineTransform::scale ((float) density));
    drawCover (coverGraphics);
}

juce::Image MeterArt::blankLayer() const
{
    return juce::Image (juce::Image::ARGB, window().getWidth() * density, window().getHeight() * density, true);
}

juce::Rectangle<int> MeterArt::window()
{
    // In panel coordinates; whoever draws into a picture of its own subtracts that picture's place
    // on the panel.
    return { 52, 68, 171, 97 };
}

juce::Point<float> MeterArt::pivot() const
{
    // Below the face, hidden by the cover, so the needle swings through a wide flat arc.
    const auto meter = zp44::layout::meter;
    // Converts from panel to window coordinates: the meter's middle, 92 units below its top.
    return { (float) (meter.x - window().getX()) + (float) meter.w * 0.5f, (float) (meter.y - window().getY()) + 92.0f };
}

void MeterArt::drawScale (juce::Graphics& g) const
{
    const auto centre = pivot();
    // The reading 0 is where the ink arc ends and the red one begins.
    const auto zero = needleAngle (framePosition (0.0f));
    const auto arcStroke = juce::PathStrokeType (1.1f);

    juce::Path arc;
    // JUCE measures these angles clockwise from the top as well, so needleAngle can be passed
    // straight in.
    arc.addCentredArc (centre.x, centre.y, scaleRadius, scaleRadius, 0.0f, needleAngle (0.0f), zero, true);
    g.setColour (palette::ink);
    g.strokePath (arc, arcStroke);

    juce::Path red;
    red.addCentredArc (centre.x, centre.y, scaleRadius, scaleRadius, 0.0f, zero, needleAngle ((float) lastFrame), true);
    g.setColour (palette::redZone);
    g.strokePath (red, arcStroke);
    juce::Path band;
    // Centred at 62.6 with a width of 3.2, the band covers 61 to 64.2 and leaves a thin gap
    // outside the arc.
    band.addCentredArc (centre.x, centre.y, scaleRadius + 2.6f, scaleRadius + 2.6f, 0.0f, zero, needleAngle ((float) lastFrame), true);
    g.strokePath (band, juce::PathStrokeType (3.2f));

    struct Mark
    {
        float level;
        const char* label;
    };

    // The labels carry no sign, so 3 appears at both ends; the signs are drawn separately below.
    const Mark marks[] = { { -20.0f, "20" }, { -10.0f, "10" }, { -7.0f, "7" }, { -5.0f, "5" }, { -3.0f, "3" }, { 0.0f, "0" }, { 3.0f, "3" } };
    const float minorMarks[] = { -15.0f, -6.0f, -4.0f, -2.0f, -1.0f, 1.0f, 2.0f };
    const auto labelFont = lettering.font (8.5f);

    for (const auto& mark : marks)
    {
        const auto angle = needleAngle (framePosition (mark.level));
        // Zero itself still counts as ink.
        const auto colour = mark.level > 0.0f ? palette::redZone : palette::ink;
        g.setColour (colour);
        g.drawLine ({ onDial (centre, angle, scaleRadius), onDial (centre, angle, scaleRadius + 6.5f) }, 1.3f);
        lettering.draw (g, mark.label, onDial (centre, angle, labelRadius), labelFont, colour);
    }

    for (const auto level : minorMarks)
    {
        const auto angle = needleAngle (framePosition (level));
        g.setColour (level > 0.0f ? palette::redZone : palette::ink);
        g.drawLine ({ onDial (centre, angle, scaleRadius), onDial (centre, angle, scaleRadius + 4.0f) }, 0.9f);
    }

    const auto signFont = lettering.font (9.0f);
    // The signs sit below the arc, 0.1 radians inside its two ends.
    lettering.draw (g, juce::String::fromUTF8 ("\xe2\x88\x92"), onDial (centre, needleAngle (0.0f) + 0.1f, scaleRadius - 12.0f), signFont, palette::ink);
    lettering.draw (g, "+", onDial (centre, needleAngle ((float) lastFrame) - 0.1f, scaleRadius - 12.0f), signFont, palette::redZone);
    lettering.draw (g, "VU", centre.translated (0.0f, -39.0f), lettering.font (11.0f, 0.08f), palette::ink);
}

void MeterArt::drawNeedle (juce::Graphics& g, float position) const
{
    const auto centre = pivot();
    const auto angle = needleAngle (position);
    // The needle starts 2 units inside the cover's edge, so the cover hides its root.
    const auto needle = juce::Line<float> (onDial (centre, angle, coverRadius - 2.0f), onDial (centre, angle, needleRadius));

    // The needle floats a little above the face, so its shadow falls down and to the right.
    g.setColour (juce::Colours::black.withAlpha (0.18f));
    g.drawLine ({ needle.getStart().translated (1.5f, 2.0f), needle.getEnd().translated (1.5f, 2.0f) }, 1.6f);
    g.setColour (palette::ink);
    g.drawLine (needle, 1.15f);
}

void MeterArt::drawCover (juce::Graphics& g) const
{
    const auto centre = pivot();
    juce::Path shroud;
    shroud.addEllipse (centre.x - coverRadius, centre.y - coverRadius, coverRadius * 2.0f, coverRadius * 2.0f);

    g.setColour (juce::Colours::black.withAlpha (0.25f));
    // Enlarged about the pivot and then shifted by a unit, so a soft rim of shadow shows around
    // the cover.
    g.fillPath (shroud, juce::AffineTransform::scale (1.08f, 1.08f, centre.x, centre.y).translated (1.0f, 1.0f));
    // The gradient ends 0.4 radii above the pivot, and below that the cover keeps the plain
    // colour.
    g.setGradientFill (juce::ColourGradient (palette::bakelite.brighter (0.6f), centre.x, centre.y - coverRadius, palette::bakelite, centre.x, centre.y - coverRadius * 0.4f, false));
    g.fillPath (shroud);
    g.setColour (juce::Colours::white.withAlpha (0.22f));
    g.strokePath (shroud, juce::PathStrokeType (0.8f));
}

void MeterArt::drawLayers (juce::Graphics& g, juce::Point<int> origin, bool withScale, std::optional<float> needleFrame) const
{
    // The layers already hold density pixels per unit, so they go down 1:1 at the origin's pixel.
    const auto at = origin * density;
    g.drawImageAt (face, at.x, at.y);

    // Without the scale the needle and cover are left out too, and needleFrame is ignored.
    if (withScale)
    {
        g.drawImageAt (scale, at.x, at.y);

        if (needleFrame.has_value())
        {
            // Restores the pixel coordinates afterwards; the cover and glass would otherwise be
            // drawn shifted and scaled.
            juce::Graphics::ScopedSaveState state (g);
            // The origin is in pixels, so it must be set before the scale is added, or it would be
            // multiplied by density twice.
            g.setOrigin (at);
            g.addTransform (juce::AffineTransform::scale ((float) density));
            drawNeedle (g, *needleFrame);
        }

        g.drawImageAt (cover, at.x, at.y);
    }

    g.drawImageAt (glass, at.x, at.y);
}

void MeterArt::drawWindow (juce::Graphics& g) const
{
    // No needle here, since the strip's frames bring their own.
    drawLayers (g, window().getPosition(), true, std::nullopt);
}

juce::Image MeterArt::renderVuStrip() const
{
    const auto meter = zp44::layout::meter;
    juce::Image strip (juce::Image::ARGB, meter.w * density, meter.h * density * (lastFrame + 1), true);
    // The window's corner as seen from the meter control, so each frame shows the part of the
    // window that the control covers.
    const auto origin = window().getPosition() - juce::Point<int> (meter.x, meter.y);

    for (int frame = 0; frame <= lastFrame; ++frame)
    {
        juce::Graphics g (strip);
        // Keeps the layers from spilling into neighbouring frames. A clip region can only shrink,
        // hence a new Graphics for each frame.
        g.reduceClipRegion (0, frame * meter.h * density, meter.w * density, meter.h * density);
        // The offset is in units and drawLayers multiplies it by density: frame 3 at density 2
        // starts 6 meter heights down, in pixels.
        drawLayers (g, origin.translated (0, frame * meter.h), true, (float) frame);
    }

    return strip;
}

juce::Image MeterArt::renderAbout() const
{
    const auto panel = zp44::layout::aboutPanel;
    juce::Image about (juce::Image::ARGB, panel.w * density, panel.h * density, true);
    juce::Graphics g (about);
    // Has to come before the scale is added, because the layers are placed in pixels.
    drawLayers (g, window().getPosition() - juce::Point<int> (panel.x, panel.y), false, std::nullopt);
    g.addTransform (juce::AffineTransform::scale ((float) density));

    const auto border = juce::Rectangle<int> (panel.w, panel.h).toFloat().reduced (3.5f);
    g.setColour (palette::link.withAlpha (0.7f));
    g.drawRoundedRectangle (border, 4.0f, 1.0f);
    g.setColour (palette::link.withAlpha (0.35f));
    // The inner, fainter line runs 6 units from the picture's edge.
    g.drawRoundedRectangle (border.reduced (2.5f), 2.5f, 0.7f);
    lettering.draw (g, "BELMARIS", { border.getCentreX(), 13.0f }, lettering.font (8.0f, 0.35f), palette::link);
    return about;
}
} // namespace artwork
