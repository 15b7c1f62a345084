#include "SwitchArt.h"

#include "../../source/editor/EditorLayout.h"
#include "Palette.h"
#include "Shading.h"

namespace artwork
{
namespace
{
    constexpr float washerRadius = 13.0f;
    constexpr float nutRadius = 9.5f;
    constexpr float leverLength = 25.0f;
    constexpr float tipRadius = 4.6f;
    constexpr float bushingRadius = 5.0f;

    /** Distance to a regular hexagon with flat top and bottom, negative inside. */
    float hexagonDistance (juce::Point<float> p, float circumradius)
    {
        const auto apothem = circumradius * std::sqrt (3.0f) * 0.5f;
        auto distance = -apothem;

        for (int side = 0; side < 6; ++side)
        {
            const auto angle = juce::MathConstants<float>::pi / 3.0f * (float) side + juce::MathConstants<float>::halfPi;
            // Each side's line lies one apothem from the centre (8.23 for circumradius 9.5), and
            // the largest of the six signed distances decides. Starting the normals at 90 degrees
            // gives the flat top and bottom.
            distance = juce::jmax (distance, p.x * std::cos (angle) + p.y * std::sin (angle) - apothem);
        }

        return distance;
    }

    /** A bat-handle toggle seen from above, lit from the upper left like everything on the panel. */
    class SwitchShader
    {
    public:
        SwitchShader (juce::Point<float> centreToUse, float direction)
            : centre (centreToUse), tip (centreToUse.translated (direction * leverLength, 0.0f)), towardsTip (direction)
        {
        }

        Rgba operator() (float x, float y) const
        {
            const auto p = juce::Point<float> (x, y);
            // The lever's shadow lies beneath the bushing, so it darkens the nut and washer but
            // not the barrel.
            return lever (p).over (bushing (p - centre)).over (leverShadow (p)).over (mount (p - centre));
        }

    private:
        // The lever is a rod from the bushing that widens into a rounded tip.
        float leverDistance (juce::Point<float> p, float& along) const
        {
            // Multiplying by towardsTip makes t run from 0 at the bushing to 1 at the tip in both
            // positions. With towardsTip = -1, a point 12.5 left of the centre gives t = 0.5 and a
            // rod radius of 3.25.
            const auto t = juce::jlimit (0.0f, 1.0f, (p.x - centre.x) * towardsTip / leverLength);
            along = t;
            const auto axis = juce::Point<float> (centre.x + towardsTip * leverLength * t, centre.y);
            const auto rodRadius = 2.8f + 0.9f * t;
            return juce::jmin (p.getDistanceFrom (axis) - rodRadius, p.getDistanceFrom (tip) - tipRadius);
        }

        Rgba lever (juce::Point<float> p) const
        {
            float along = 0.0f;

            if (leverDistance (p, along) > 0.0f)
                return {};

            const auto fromTip = p - tip;
            const auto onTip = fromTip.getDistanceFromOrigin() < tipRadius;
            // The tip's normal leans away from its centre like a ball's; the rod's leans up or
            // down the frame like a cylinder's, and slightly back towards the bushing.
            const auto normal = onTip ? Vec3 { fromTip.x / tipRadius, fromTip.y / tipRadius, 0.0f }.plus ({ 0.0f, 0.0f, 0.8f }).normalised()
                                      : tiltedNormal (-towardsTip * 0.2f, (p.y - centre.y) / (3.0f + along));
            return Rgba::of (palette::chrome).lit (lighting (normal, 0.35f, 0.6f, 0.0f, 1.0f)).shine (0.8f * highlight (normal, 40.0f));
        }

        Rgba leverShadow (juce::Point<float> p) const
        {
            float along = 0.0f;
            // Testing the point 2 left and 3.5 up of p moves the shadow to the lower right. The
            // value left in along isn't needed here.
            const auto distance = leverDistance (p - juce::Point<float> (2.0f, 3.5f), along);
            return Rgba::of (juce::Colours::black, 0.5f * (1.0f - smoothStep (-1.0f, 3.0f, distance)));
        }

        /** The threaded barrel the lever comes out of: a small dome. */
        static Rgba bushing (juce::Point<float> p)
        {
            const auto r = p.getDistanceFromOrigin() / bushingRadius;

            if (r > 1.0f)
                return {};

            const auto normal = Vec3 { p.x / bushingRadius, p.y / bushingRadius, 1.2f * std::sqrt (1.0f - r * r) + 0.2f }.normalised();
            return Rgba::of (palette::chrome).lit (lighting (normal, 0.3f, 0.6f, 0.0f, 1.0f)).shine (0.6f * highlight (normal, 30.0f));
        }

        static Rgba mount (juce::Point<float> p)
        {
            const auto r = p.getDistanceFromOrigin();
            const auto hex = hexagonDistance (p, nutRadius);

            if (hex < 0.0f)
            {
                // Chamfered nut: flat top, its six edges bevelled down.
                const auto bevel = 1.2f * smoothStep (-2.2f, 0.0f, hex);
                // Outward direction of the nearest side, from a 0.01 unit difference scaled back
                // by 100.
                const auto gradient = juce::Point<float> (hexagonDistance (p + juce::Point<float> (0.01f, 0.0f), nutRadius) - hex,
                                                          hexagonDistance (p + juce::Point<float> (0.0f, 0.01f), nutRadius) - hex)
                                      * 100.0f;
                const auto normal = tiltedNormal (gradient.x * bevel, gradient.y * bevel);
                return Rgba::of (palette::steel).lit (lighting (normal, 0.45f, 0.6f, 0.0f, 1.0f)).shine (0.5f * highlight (normal, 20.0f));
            }

            const auto nutShadow = Rgba::of (juce::Colours::black, 0.45f * (1.0f - smoothStep (0.0f, 3.0f, hexagonDistance (p - juce::Point<float> (1.2f, 2.0f), nutRadius))));

            if (r < washerRadius)
            {
                const auto slope = 0.8f * smoothStep (washerRadius - 2.0f, washerRadius, r);
                // r can't be 0 here: points within 8.2 units of the centre lie inside the nut and
                // have already returned.
                const auto normal = tiltedNormal (p.x / r * slope, p.y / r * slope);
                const auto washer = Rgba::of (palette::steel).lit (lighting (normal, 0.4f, 0.5f, 0.0f, 1.0f) * 0.8f).shine (0.3f * highlight (normal, 12.0f));
                return nutShadow.over (washer);
            }

            return Rgba::of (juce::Colours::black, 0.5f * (1.0f - smoothStep (washerRadius - 1.0f, washerRadius + 3.0f, p.getDistanceFrom ({ 1.0f, 2.0f }))));
        }

        juce::Point<float> centre, tip;
        float towardsTip;
    };
} // namespace

juce::Image renderSwitchStrip (int frameWidth, int frameHeight, int density)
{
    const auto bandWidth = frameWidth * density;
    const auto bandHeight = frameHeight * density;
    juce::Image strip (juce::Image::ARGB, bandWidth, bandHeight * zp44::layout::switchFrames, true);
    const auto centre = juce::Point<float> ((float) frameWidth * 0.5f, (float) frameHeight * 0.5f);

    for (int frame = 0; frame < zp44::layout::switchFrames; ++frame)
    {
        auto band = strip.getClippedImage ({ 0, frame * bandHeight, bandWidth, bandHeight });
        shadePixels (band, density, 4, SwitchShader (centre, frame == 0 ? -1.0f : 1.0f));
    }

    return strip;
}
} // namespace artwork
