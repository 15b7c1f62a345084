/*
 * Compares pictures by reading both as bitmaps and checking pixel after pixel, stopping at the
 * first difference. Both public functions check the sizes first and then leave the pixels to
 * sameRegion.
 */
#include "ImageMatching.h"

namespace zp44test
{
namespace
{
    // Does no size check of its own: b must be as wide as a and reach down to rowOffsetInB plus
    // the height of a.
    bool sameRegion (const juce::Image& a, const juce::Image& b, int rowOffsetInB)
    {
        const juce::Image::BitmapData pixelsA (a, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData pixelsB (b, juce::Image::BitmapData::readOnly);

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (pixelsA.getPixelColour (x, y) != pixelsB.getPixelColour (x, y + rowOffsetInB))
                    return false;

        return true;
    }
} // namespace

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    return a.getBounds() == b.getBounds() && sameRegion (a, b, 0);
}

std::vector<int> matchingFrames (const juce::Image& picture, const juce::Image& strip, int frameHeight)
{
    std::vector<int> frames;

    if (picture.getWidth() != strip.getWidth() || picture.getHeight() != frameHeight)
        return frames;

    // The division drops an incomplete frame at the bottom; frameHeight must not be 0.
    for (int frame = 0; frame < strip.getHeight() / frameHeight; ++frame)
        if (sameRegion (picture, strip, frame * frameHeight))
            frames.push_back (frame);

    return frames;
}
} // namespace zp44test
