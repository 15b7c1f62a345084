#pragma once

#include "Rgba.h"
#include "Vec3.h"

#include <functional>

namespace artwork
{
/** Colour of a point of a picture, in the picture's drawing units: at density 1 these are its
        pixels (pixel centres at +0.5), at density 2 each unit covers 2 x 2 pixels. */
using Shader = std::function<Rgba (float x, float y)>;

/** Fills every pixel of the image with the shader's average over a supersampling x supersampling
        grid of that pixel; the image holds density pixels per drawing unit in each direction. */
void shadePixels (juce::Image& image, int density, int supersampling, const Shader& shader);

/** Hermite step from 0 at edge0 to 1 at edge1. */
float smoothStep (float edge0, float edge1, float x);

/** A repeatable pseudo-random value in 0...1 for two integers, for textures that regenerate byte for byte. */
float hashNoise (int a, int b);

/** Signed distance to a rounded rectangle: negative inside. */
float roundedBoxDistance (juce::Point<float> p, juce::Rectangle<float> box, float cornerRadius);

/** Lambert diffuse plus a Blinn highlight under the panel's one light from the upper left. */
float lighting (Vec3 normal, float ambient, float diffuse, float specular, float shininess);

/** The specular part alone, to add as white light on top of a lit surface. */
float highlight (Vec3 normal, float shininess);
} // namespace artwork
