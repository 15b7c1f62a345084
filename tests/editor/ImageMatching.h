#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace zp44test
{
/** True when both pictures have the same size and the same colour at every pixel. */
bool samePixels (const juce::Image& a, const juce::Image& b);

/** Indices of the frames of a vertical strip that equal the picture pixel for pixel. */
std::vector<int> matchingFrames (const juce::Image& picture, const juce::Image& strip, int frameHeight);
} // namespace zp44test
