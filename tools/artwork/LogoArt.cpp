/*
 * Draws the logo in two stages that share one centre and radius. shadePixels first fills the disc
 * through logoPixel, which picks ring, enamel or transparency by distance from the centre. The
 * waveform is then stroked over it as a vector path, scaled by density so that both stages work in
 * the same units.
 */
#include "LogoArt.h"

#include "Palette.h"
#include "Shading.h"

namespace artwork
{
namespace
{
    constexpr float ringInner = 0.78f;

    Rgba logoPixel (juce::Point<float> p, float radius)
    {
        const auto r = p.getDistanceFromOrigin() / radius;

        if (r > 1.0f)
            return {};

        const auto theta = std::atan2 (p.y, p.x);

        if (r > ringInner)
        {
            // The ring is rounded like a torus: its inner half faces the centre, its outer half faces away.
            const auto across = (r - ringInner) / (1.0f - ringInner) * 2.0f - 1.0f;
            // across runs from -1 at the ring's inner edge through 0 at its crest to 1 at the rim,
            // so the normal leans inwards, then upright, then outwards.
            const auto slope = 1.4f * across;
            const auto normal = tiltedNormal (std::cos (theta) * slope, std::sin (theta) * slope);
            return Rgba::of (palette::copper).lit (lighting (normal, 0.45f, 0.75f, 0.0f, 1.0f)).shine (0.45f * highlight (normal, 24.0f));
        }

        // Brightest near the centre and a little lighter in the upper half, where p.y is negative.
        const auto depth = 0.75f + 0.35f * (1.0f - r) + 0.12f * (p.y > 0.0f ? 0.0f : -p.y / radius);
        return Rgba::of (palette::enamel).lit (depth);
    }

    /** An impulse followed by a decaying ring: what the plug-in convolves with. */
    juce::Path impulseResponse (juce::Point<float> centre, float radius)
    {
        juce::Path wave;
        const auto left = centre.x - 0.58f * radius;
        const auto width = 1.16f * radius;
        // Starting on the resting level makes the first segment the impulse: it jumps from 0.12
        // radii below the centre to about 0.51 above.
        wave.startNewSubPath (left, centre.y + 0.12f * radius);

        for (int i = 1; i <= 120; ++i)
        {
            const auto t = (float) i / 120.0f;
            const auto envelope = std::exp (-4.2f * t);
            // Four and a half cycles die away while the middle line sinks to the resting level; at
            // t = 1 the envelope is 0.015 and y about 0.126.
            const auto y = -0.55f * envelope * std::cos (juce::MathConstants<float>::twoPi * 4.5f * t) + 0.12f * (1.0f - envelope);
            wave.lineTo (left + width * t, centre.y + y * radius);
        }

        return wave;
    }
} // namespace

juce::Image renderLogo (int side, int density)
{
    juce::Image logo (juce::Image::ARGB, side * density, side * density, true);
    const auto centre = juce::Point<float> ((float) side * 0.5f, (float) side * 0.5f);
    // One unit is left free at each edge, so side 80 gives radius 39.
    const auto radius = (float) side * 0.5f - 1.0f;
    shadePixels (logo, density, 4, [centre, radius] (float x, float y)
                 { return logoPixel (juce::Point<float> (x, y) - centre, radius); });

    juce::Graphics g (logo);
    g.addTransform (juce::AffineTransform::scale ((float) density));
    const auto wave = impulseResponse (centre, radius);
    const auto thickness = radius * 0.06f;
    g.setColour (palette::faceWarm.withAlpha (0.18f));
    // The wide, faint stroke is the glow and has to lie under the bright line.
    g.strokePath (wave, juce::PathStrokeType (thickness * 2.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setColour (palette::faceBright);
    g.strokePath (wave, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    return logo;
}
} // namespace artwork
