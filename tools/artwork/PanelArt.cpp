#include "PanelArt.h"

#include "KnobArt.h"
#include "LogoArt.h"
#include "Palette.h"
#include "Shading.h"

namespace artwork
{
namespace
{
    constexpr float wellMargin = 4.0f;
    constexpr float chamferWidth = 2.5f;
    constexpr float screwRadius = 5.0f;
    constexpr float bezelWidth = 6.0f;
    constexpr float windowCorner = 6.0f;

    const juce::Point<float> screws[] = { { 12.0f, 12.0f }, { 263.0f, 12.0f }, { 12.0f, 588.0f }, { 263.0f, 588.0f } };

    // Must keep the x and y of lightDirection in Shading.cpp: shadows are offset along this vector
    // while slopes are lit by the other, so if they differ, shadows fall at odds with the
    // highlights.
    const juce::Point<float> lightInPlane { -0.45f, -0.65f };

    juce::Rectangle<float> logoSquare()
    {
        const auto mark = zp44::layout::logoMark;
        return juce::Rectangle<int> (mark.x, mark.y, mark.w, mark.h).toFloat();
    }

    // A forward difference over 0.01 units, scaled back by 100. For a signed distance the result
    // is about one unit long and points away from the shape, so it can serve as a direction.
    juce::Point<float> gradientOf (const std::function<float (juce::Point<float>)>& distance, juce::Point<float> p)
    {
        const auto here = distance (p);
        return juce::Point<float> (distance (p.translated (0.01f, 0.0f)) - here, distance (p.translated (0.0f, 0.01f)) - here) * 100.0f;
    }

    /** The brushed anthracite plate: a vertical fall-off of light and fine horizontal grain. */
    Rgba plate (float x, float y)
    {
        const auto row = (int) y;
        // Each row is cut into strokes 23 units long, shifted by up to 60 units so that their ends
        // don't line up between rows. Rows are counted in layout units, so the grain keeps its
        // size at any density.
        const auto stroke = (int) ((x + 60.0f * hashNoise (row, 3)) / 23.0f);
        const auto grain = 0.045f * (hashNoise (row, stroke) - 0.5f) + 0.03f * (hashNoise (row, 1) - 0.5f);
        const auto fromCentre = juce::Point<float> ((x - 137.5f) / 190.0f, (y - 260.0f) / 420.0f).getDistanceFromOrigin();
        const auto base = mix (Rgba::of (palette::panelTop), Rgba::of (palette::panelBottom), y / (float) zp44::layout::editorHeight);
        return base.lit (1.0f + grain - 0.18f * fromCentre * fromCentre);
    }

    // Brightness factor for the panel's outer 1.5 units. Top and left are tested first, so the
    // top-right and bottom-left corners come out bright.
    float bevelLight (float x, float y)
    {
        const auto w = (float) zp44::layout::editorWidth;
        const auto h = (float) zp44::layout::editorHeight;

        if (x < 1.5f || y < 1.5f)
            return 1.35f;

        if (x > w - 1.5f || y > h - 1.5f)
            return 0.55f;

        return 1.0f;
    }

    /** How much of the light reaching p is blocked by a disc standing above the panel. */
    float discShadow (juce::Point<float> p, juce::Point<float> centre, float radius, float height)
    {
        // The shadow moves away from the light as the disc gets higher: height 3 shifts it 1.35
        // right and 1.95 down. Its edge softens too, here from radius - 1 to radius + 3.6.
        const auto distance = p.getDistanceFrom (centre - lightInPlane * height);
        return 1.0f - smoothStep (radius - 1.0f, radius + height * 1.2f, distance);
    }

    class PanelShader
    {
    public:
        Rgba operator() (float x, float y) const
        {
            const auto p = juce::Point<float> (x, y);
            auto surface = plate (x, y).lit (bevelLight (x, y));

            for (const auto& knob : knobStyles)
                surface = seat (surface, p, knobCentreOnPanel (knob), knob.radius + wellMargin);

            surface = bezel (surface, p);
            surface = surface.lit (1.0f - 0.45f * discShadow (p, logoSquare().getCentre(), logoSquare().getWidth() * 0.5f - 1.0f, 3.0f));

            for (const auto& screw : screws)
                surface = screwHead (surface, p, screw);

            return surface;
        }

    private:
        /** A round well the knob sits in: its upper-left wall throws a shadow, its chamfer catches light at the lower right. */
        static Rgba seat (Rgba surface, juce::Point<float> p, juce::Point<float> centre, float wellRadius)
        {
            const auto d = p.getDistanceFrom (centre);

            if (d > wellRadius + chamferWidth)
                return surface;

            if (d > wellRadius)
            {
                const auto outward = (p - centre) / d;
                const auto normal = tiltedNormal (-outward.x * 0.9f, -outward.y * 0.9f);
                return surface.lit (lighting (normal, 0.35f, 0.8f, 0.0f, 1.0f)).shine (0.25f * highlight (normal, 16.0f));
            }

            // Sampling 2.7 left and 3.9 up of p pushes points near the upper-left wall past the
            // well's edge, where shaded reaches 1 and halves the brightness; points at the lower
            // right move inwards and stay lit.
            const auto shaded = smoothStep (wellRadius - 1.5f, wellRadius + 1.5f, (p + lightInPlane * 6.0f).getDistanceFrom (centre));
            return Rgba::of (palette::well).lit (1.0f - 0.5f * shaded);
        }

        static Rgba bezel (Rgba surface, juce::Point<float> p)
        {
            const auto glass = MeterArt::window().toFloat();
            const auto distance = [glass] (juce::Point<float> q)
            { return roundedBoxDistance (q, glass, windowCorner); };
            const auto s = distance (p);

            if (s > bezelWidth)
            {
                const auto shadow = 1.0f - smoothStep (bezelWidth - 2.0f, bezelWidth + 5.0f, distance (p - juce::Point<float> (1.5f, 2.5f)));
                return surface.lit (1.0f - 0.55f * shadow);
            }

            if (s < 0.0f)
                return surface;

            // Rounded like a picture frame: the inner half slopes into the window, the outer half down to the panel.
            const auto outward = gradientOf (distance, p);
            // The slope runs from 1.3 at the glass (s = 0) through 0 on the crest (s = 3) to -1.3
            // at the outer edge (s = 6), so the normal leans inwards, then straight up, then
            // outwards.
            const auto slope = 1.3f * std::cos (juce::MathConstants<float>::pi * s / bezelWidth);
            const auto normal = tiltedNormal (-outward.x * slope, -outward.y * slope);
            return Rgba::of (palette::bezel).lit (lighting (normal, 0.3f, 0.75f, 0.0f, 1.0f)).shine (0.4f * highlight (normal, 30.0f));
        }

        static Rgba screwHead (Rgba surface, juce::Point<float> p, juce::Point<float> centre)
        {
            const auto offset = p - centre;
            const auto r = offset.getDistanceFromOrigin() / screwRadius;

            if (r > 1.0f)
                return surface.lit (1.0f - 0.5f * discShadow (p, centre, screwRadius, 2.0f));

            // The floor of 0.05 keeps some upward part in the normal at the rim, where 1 - r * r
            // falls to 0.
            const auto dome = std::sqrt (juce::jmax (0.05f, 1.0f - r * r));
            const auto normal = Vec3 { offset.x / screwRadius, offset.y / screwRadius, dome * 1.6f }.normalised();
            const auto metal = Rgba::of (palette::steel).lit (lighting (normal, 0.35f, 0.75f, 0.0f, 1.0f)).shine (0.6f * highlight (normal, 30.0f));

            // A cross recess, each screw turned its own way as on a real panel.
            const auto twist = 0.35f + 0.9f * hashNoise ((int) centre.x, (int) centre.y);
            // Offsets along the two turned axes; each arm of the cross is 1.2 wide and 6.8 long,
            // which stays inside the radius of 5.
            const auto u = std::abs (offset.x * std::cos (twist) + offset.y * std::sin (twist));
            const auto v = std::abs (-offset.x * std::sin (twist) + offset.y * std::cos (twist));
            const auto inRecess = (u < 0.6f && v < 3.4f) || (v < 0.6f && u < 3.4f);
            return inRecess ? metal.lit (0.25f) : metal;
        }
    };
} // namespace

// Stores references to the lettering and meter art, so both must outlive this object.
PanelArt::PanelArt (const Lettering& letteringToUse, const MeterArt& meter, int densityToUse)
    : lettering (letteringToUse), meterArt (meter), density (densityToUse)
{
}

juce::Image PanelArt::render() const
{
    juce::Image panel (juce::Image::RGB, zp44::layout::editorWidth * density, zp44::layout::editorHeight * density, true);
    shadePixels (panel, density, 3, PanelShader());

    juce::Graphics g (panel);
    meterArt.drawWindow (g);

    {
        // The scale applies to this block only: the window before it and the logo after it are
        // placed in pixels and would otherwise be enlarged twice at density 2.
        juce::Graphics::ScopedSaveState state (g);
        g.addTransform (juce::AffineTransform::scale ((float) density));
        drawKnobScales (g);
        drawCaptions (g);
    }

    // Pictures go down 1:1 in pixels, drawn natively at this density rather than enlarged.
    const auto logo = logoSquare().toNearestInt();
    g.drawImageAt (renderLogo (logo.getWidth(), density), logo.getX() * density, logo.getY() * density);
    return panel;
}

void PanelArt::drawKnobScales (juce::Graphics& g) const
{
    constexpr int ticks = 11;

    for (const auto& knob : knobStyles)
    {
        const auto centre = knobCentreOnPanel (knob);
        const auto inner = knob.radius * 1.12f + wellMargin;

        for (int i = 0; i < ticks; ++i)
        {
            const auto angle = knobAngle ((float) (zp44::layout::knobFrames - 1) * (float) i / (float) (ticks - 1));
            const auto major = i == 0 || i == ticks / 2 || i == ticks - 1;
            const auto length = major ? 3.0f + knob.radius * 0.14f : 2.0f + knob.radius * 0.07f;
            const auto direction = juce::Point<float> (std::sin (angle), -std::cos (angle));
            g.setColour (palette::print.withAlpha (major ? 0.95f : 0.7f));
            g.drawLine ({ centre + direction * inner, centre + direction * (inner + length) }, major ? 1.5f : 1.1f);
        }
    }
}

void PanelArt::drawCaptions (juce::Graphics& g) const
{
    const auto captionFont = lettering.font (11.0f, 0.2f);

    for (const auto& knob : knobStyles)
    {
        const auto centre = knobCentreOnPanel (knob);
        // The distance grows with the knob: radius 20 puts the caption 20 * 1.4 + 8 = 36 units
        // below the centre.
        lettering.print (g, knob.caption, centre.translated (0.0f, knob.radius * 1.4f + 8.0f), captionFont, palette::print);
    }

    const auto switchBox = zp44::layout::meterSwitch;
    const auto switchY = (float) switchBox.y + (float) switchBox.h * 0.5f;
    lettering.print (g, "IN", { (float) switchBox.x - 12.0f, switchY }, captionFont, palette::print);
    lettering.print (g, "OUT", { (float) (switchBox.x + switchBox.w) + 16.0f, switchY }, captionFont, palette::print);

    lettering.print (g, "ZP44", { (float) zp44::layout::editorWidth * 0.5f, 566.0f }, lettering.font (30.0f, 0.12f), palette::print);
}
} // namespace artwork
