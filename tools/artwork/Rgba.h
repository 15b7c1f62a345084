#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
/** A colour with premultiplied alpha in floating point, so that layers composite exactly
        and averaging supersamples gives correct edges. */
struct Rgba
{
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;

    static Rgba of (juce::Colour c, float alpha = 1.0f)
    {
        const auto k = c.getFloatAlpha() * alpha;
        return { c.getFloatRed() * k, c.getFloatGreen() * k, c.getFloatBlue() * k, k };
    }

    /** This layer laid over the one below it. */
    Rgba over (Rgba below) const
    {
        const auto t = 1.0f - a;
        return { r + below.r * t, g + below.g * t, b + below.b * t, a + below.a * t };
    }

    /** The layer made partly transparent, for coverage and fading. */
    Rgba faded (float k) const { return { r * k, g * k, b * k, a * k }; }

    /** Brightness changed, opacity kept: light and shade on a surface. */
    Rgba lit (float k) const { return { r * k, g * k, b * k, a }; }

    /** White light added on top of the surface, such as a specular highlight. */
    Rgba shine (float k) const { return { r + k * a, g + k * a, b + k * a, a }; }

    Rgba plus (Rgba o) const { return { r + o.r, g + o.g, b + o.b, a + o.a }; }

    juce::Colour toColour() const;
};

/** Straight interpolation between two colours. */
inline Rgba mix (Rgba from, Rgba to, float t)
{
    return from.faded (1.0f - t).plus (to.faded (t));
}
} // namespace artwork
