#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
/** The meter-source toggle: frame 0 (top) with the lever to the left (IN), frame 1 to the right
        (OUT); frames of the given size in units, with density pixels per unit. */
juce::Image renderSwitchStrip (int frameWidth, int frameHeight, int density);
} // namespace artwork
