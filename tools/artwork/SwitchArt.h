#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
/** The meter-source toggle: frame 0 (top) with the lever to the left (IN), frame 1 to the right (OUT). */
juce::Image renderSwitchStrip (int frameWidth, int frameHeight);
} // namespace artwork
