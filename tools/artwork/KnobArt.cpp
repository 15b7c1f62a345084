#include "KnobArt.h"

#include "Palette.h"
#include "Shading.h"

namespace artwork
{
namespace
{
    // 135 degrees to either side of straight up, 270 in all.
    constexpr float sweep = juce::MathConstants<float>::pi * 0.75f;
    constexpr int supersampling = 4;

    // Proportions of the outer radius.
    constexpr float skirtTop = 0.80f;
    // The radii must keep the order capBevel, capEdge, skirtTop, 1, since the zone tests and the
    // blends between them count on it.
    constexpr float capEdge = 0.615f;
    constexpr float capBevel = 0.56f;

    /** A knob rendered at one angle; the light stays fixed while pointer and knurling turn. */
    class KnobShader
    {
    public:
        // The y axis points down, so angle 0 gives the pointer (0, -1). The rib count is rounded
        // to a whole number so that the sine wave closes without a seam: radius 50 gives 48.3, so
        // 48 ribs, and radius 27 gives 26.
        KnobShader (const KnobStyle& style, float angle)
            : centre (knobCentre (style))
            , radius (style.radius)
            , pointer (std::sin (angle), -std::cos (angle))
            , pointerTheta (std::atan2 (-std::cos (angle), std::sin (angle)))
            , ridges ((float) juce::roundToInt (juce::MathConstants<float>::twoPi * style.radius / 6.5f))
        {
        }

        Rgba operator() (float x, float y) const
        {
            const auto p = juce::Point<float> (x, y) - centre;
            const auto r = p.getDistanceFromOrigin();
            // The shadow's centre lies 0.11 radii below the knob's, so more of it shows
            // underneath.
            const auto shadow = Rgba::of (juce::Colours::black, 0.62f * (1.0f - smoothStep (0.82f, 1.28f, p.getDistanceFrom ({ 0.0f, 0.11f * radius }) / radius)));

            if (r > radius)
                return shadow;

            // From here r is a fraction of the radius, while p stays in layout units.
            return surface (p, r / radius).over (shadow);
        }

    private:
        Rgba surface (juce::Point<float> p, float r) const
        {
            const auto theta = std::atan2 (p.y, p.x);
            // Dot and cross product with the pointer: how far out along it the point lies, and how
            // far to its side. The pointer's tip has along 1 and across 0; points behind the
            // centre have a negative along.
            const auto along = (p.x * pointer.x + p.y * pointer.y) / radius;
            const auto across = std::abs (p.x * pointer.y - p.y * pointer.x) / radius;

            // The zones are tested from the rim inwards, so each test needs just its inner limit.
            if (r > skirtTop)
                return skirtSide (theta, r, along, across);

            if (r > capEdge + 0.025f)
                return skirtFace (r, along, across);

            if (r > capEdge)
                return Rgba::of (palette::well);

            return cap (theta, r, along, across);
        }

        /** The cream index line runs from the cap across the skirt to the rim. */
        static bool onIndex (float along, float across)
        {
            // At radius 50 the line runs from 33 to 48.25 units out and is 3.5 units wide.
            return along > capEdge + 0.045f && along < 0.965f && across < 0.035f;
        }

        Rgba skirtSide (float theta, float r, float along, float across) const
        {
            if (onIndex (along, across))
                return Rgba::of (palette::indicator).lit (0.8f + 0.2f * (1.0f - r));

            const auto slope = 0.1f + 1.7f * smoothStep (skirtTop, 1.0f, r);
            // The slope tilts the surface outwards and the knurl tilts it sideways along the rim.
            // Measuring theta from the pointer makes the ribs turn with the knob.
            const auto knurl = 0.7f * std::sin (ridges * (theta - pointerTheta)) * smoothStep (skirtTop + 0.02f, skirtTop + 0.07f, r);
            const auto normal = tiltedNormal (std::cos (theta) * slope - std::sin (theta) * knurl,
                                              std::sin (theta) * slope + std::cos (theta) * knurl);
            return Rgba::of (palette::knobBody).lit (lighting (normal, 0.55f, 0.9f, 0.0f, 1.0f)).shine (0.35f * highlight (normal, 30.0f));
        }

        Rgba skirtFace (float r, float along, float across) const
        {
            const auto sheen = 1.0f + 0.25f * (r - capEdge) / (skirtTop - capEdge);
            const auto face = Rgba::of (palette::knobBody).lit (lighting (tiltedNormal (0.0f, 0.0f), 0.6f, 0.5f, 0.0f, 1.0f) * sheen);
            return onIndex (along, across) ? Rgba::of (palette::indicator) : face;
        }

        Rgba cap (float theta, float r, float along, float across) const
        {
            const auto bevel = 1.3f * smoothStep (capBevel, capEdge, r);
            const auto normal = tiltedNormal (std::cos (theta) * bevel, std::sin (theta) * bevel);
            const auto lightTheta = std::atan2 (-0.65f, -0.45f);
            // The even symmetry of the absolute values gives two opposite bright streaks in line
            // with the light and two weaker, narrower ones at right angles.
            const auto brushed = 0.34f * std::pow (std::abs (std::cos (theta - lightTheta)), 8.0f)
                                 + 0.10f * std::pow (std::abs (std::sin (theta - lightTheta)), 16.0f);
            // The index depends on distance alone, in quarter units, so the grain forms rings that
            // stay put from frame to frame.
            const auto rings = 0.07f * (hashNoise ((int) (r * radius * 4.0f), 11) - 0.5f);
            const auto shade = lighting (normal, 0.5f, 0.45f, 0.45f, 40.0f) + brushed * (1.0f - bevel * 0.5f) + rings;
            const auto metal = Rgba::of (palette::knobCap).lit (shade);
            const auto inGroove = along > 0.10f && along < capBevel - 0.04f && across < 0.03f;
            return inGroove ? metal.lit (0.3f) : metal;
        }

        juce::Point<float> centre;
        float radius;
        juce::Point<float> pointer;
        float pointerTheta;
        float ridges;
    };
} // namespace

// Frame 0 gives -135 degrees, 32 gives -67.5 and 127 gives +135, as the upper half has 63 steps
// and not 64.
float knobAngle (float framePosition)
{
    // Two straight halves meet at frame 64, so that frame points exactly up although 128 frames have no middle one.
    if (framePosition <= 64.0f)
        return -sweep + sweep * framePosition / 64.0f;

    return sweep * (framePosition - 64.0f) / 63.0f;
}

juce::Point<float> knobCentre (const KnobStyle& style)
{
    return { (float) style.box.w * 0.5f, (float) style.box.h * 0.5f };
}

juce::Point<float> knobCentreOnPanel (const KnobStyle& style)
{
    return knobCentre (style).translated ((float) style.box.x, (float) style.box.y);
}

juce::Image renderKnobStrip (const KnobStyle& style, int density)
{
    const auto frameWidth = style.box.w * density;
    const auto frameHeight = style.box.h * density;
    juce::Image strip (juce::Image::ARGB, frameWidth, frameHeight * zp44::layout::knobFrames, true);

    for (int frame = 0; frame < zp44::layout::knobFrames; ++frame)
    {
        auto band = strip.getClippedImage ({ 0, frame * frameHeight, frameWidth, frameHeight });
        shadePixels (band, density, supersampling, KnobShader (style, knobAngle ((float) frame)));
    }

    return strip;
}
} // namespace artwork
