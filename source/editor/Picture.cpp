#include "Picture.h"

namespace
{
// Transforms multiplied together (a host's 0.8 and a window's 125 %) may land a hair above 1.
constexpr float sharpAbove = 1.001f;
} // namespace

Picture::Picture (PictureStore::Id idToDraw)
    : id (idToDraw)
{
}

Picture::~Picture() = default;

bool Picture::drawsSharp (const juce::Graphics& g)
{
    return g.getInternalContext().getPhysicalPixelScaleFactor() > sharpAbove;
}

bool Picture::drawFrame (juce::Graphics& g, juce::Rectangle<int> area, int frame, int frameCount) const
{
    const auto found = PictureStore::getInstance()->find (id, drawsSharp (g), frame, frameCount);

    if (found.image.isNull())
        return false;

    // The source is measured in the found picture's pixels, the target in layout units, so either
    // resolution lands in the same place and nothing in the layout depends on the scale.
    const auto source = found.area;
    g.drawImage (found.image, area.getX(), area.getY(), area.getWidth(), area.getHeight(), source.getX(), source.getY(), source.getWidth(), source.getHeight());
    return true;
}
