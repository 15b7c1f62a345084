#pragma once

#include <juce_graphics/juce_graphics.h>

namespace artwork
{
/** The circular logo mark, a copper ring around an amber impulse response on dark enamel,
        filling a square of the given side in units, with density pixels per unit. Drawn natively
        at each size it is used at. */
juce::Image renderLogo (int side, int density);
} // namespace artwork
