#include "Picture.h"

namespace
{
// Transforms multiplied together (a host's 0.8 and a window's 125 %) may land a hair above 1.
constexpr float sharpAbove = 1.001f;
} // namespace

Picture::Picture (const void* data, int size, const void* sharpDataToUse, int sharpSizeToUse)
    : image (juce::ImageCache::getFromMemory (data, size)), sharpData (sharpDataToUse), sharpSize (sharpSizeToUse)
{
}

Picture::~Picture() = default;

const juce::Image& Picture::imageFor (const juce::Graphics& g)
{
    if (g.getInternalContext().getPhysicalPixelScaleFactor() <= sharpAbove)
        return image;

    if (sharpImage.isNull())
        sharpImage = juce::ImageCache::getFromMemory (sharpData, sharpSize);

    return sharpImage.isValid() ? sharpImage : image;
}

void Picture::drawFrame (juce::Graphics& g, juce::Rectangle<int> area, int frame, int frameCount)
{
    // The source frame is measured in the chosen picture's pixels, the target in layout units, so
    // the 2x picture lands in the same place and nothing in the layout depends on the scale.
    const auto& source = imageFor (g);
    const auto frameHeight = source.getHeight() / frameCount;
    g.drawImage (source, area.getX(), area.getY(), area.getWidth(), area.getHeight(), 0, frame * frameHeight, source.getWidth(), frameHeight);
}
