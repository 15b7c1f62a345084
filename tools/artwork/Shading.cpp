/*
 * Evaluates a shader over an image and supplies the noise, distance and light functions that
 * shaders build on. Both light functions rest on the two fixed vectors below, so changing
 * lightDirection relights everything shaded through them.
 */
#include "Shading.h"

namespace artwork
{
namespace
{
    const Vec3 lightDirection = Vec3 { -0.45f, -0.65f, 0.62f }.normalised();
    const Vec3 halfVector = lightDirection.plus ({ 0.0f, 0.0f, 1.0f }).normalised();
} // namespace

void shadePixels (juce::Image& image, int density, int supersampling, const Shader& shader)
{
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
    const auto step = 1.0f / (float) supersampling;
    const auto weight = step * step;
    const auto units = (float) density;

    for (int y = 0; y < image.getHeight(); ++y)
    {
        for (int x = 0; x < image.getWidth(); ++x)
        {
            Rgba sum;

            // Samples sit at the centres of sub-cells: with supersampling 4 and density 2, the
            // first is at 0.125 / 2 = 0.0625 units. Averaging happens before toColour() clamps.
            for (int j = 0; j < supersampling; ++j)
                for (int i = 0; i < supersampling; ++i)
                    sum = sum.plus (shader (((float) x + ((float) i + 0.5f) * step) / units, ((float) y + ((float) j + 0.5f) * step) / units));

            pixels.setPixelColour (x, y, sum.faded (weight).toColour());
        }
    }
}

float smoothStep (float edge0, float edge1, float x)
{
    const auto t = juce::jlimit (0.0f, 1.0f, (x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

// Unsigned arithmetic makes overflow wrap predictably, also for negative inputs. The low 24 bits
// fit a float exactly, and the result can be 0 or 1 itself.
float hashNoise (int a, int b)
{
    auto h = (juce::uint32) a * 0x8da6b343u ^ (juce::uint32) b * 0xd8163841u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return (float) (h & 0xffffffu) / (float) 0xffffffu;
}

float roundedBoxDistance (juce::Point<float> p, juce::Rectangle<float> box, float cornerRadius)
{
    const auto centre = box.getCentre();
    const auto qx = std::abs (p.x - centre.x) - (box.getWidth() * 0.5f - cornerRadius);
    const auto qy = std::abs (p.y - centre.y) - (box.getHeight() * 0.5f - cornerRadius);
    const auto outside = std::hypot (juce::jmax (qx, 0.0f), juce::jmax (qy, 0.0f));
    // For a 20 x 10 box with corner 2, a point 12 right of the centre has qx = 4 and qy = -3,
    // hence 4 + 0 - 2 = 2.
    return outside + juce::jmin (juce::jmax (qx, qy), 0.0f) - cornerRadius;
}

float highlight (Vec3 normal, float shininess)
{
    return std::pow (juce::jmax (0.0f, normal.dot (halfVector)), shininess);
}

float lighting (Vec3 normal, float ambient, float diffuse, float specular, float shininess)
{
    return ambient + diffuse * juce::jmax (0.0f, normal.dot (lightDirection)) + specular * highlight (normal, shininess);
}
} // namespace artwork
