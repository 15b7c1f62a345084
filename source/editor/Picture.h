#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** An embedded picture in two resolutions rendered from the same artwork: the 1x picture, decoded
    at construction, and the 2x one, decoded only when a paint first has more than one physical
    pixel per layout unit (a window scale above 100 %, a scaling host or a high-density screen).
    Both come from juce::ImageCache, keyed by the embedded data, so every editor of every plug-in
    instance shares one decoded copy of each. Message thread only. */
class Picture final
{
public:
    Picture (const void* data, int size, const void* sharpData, int sharpSize);
    ~Picture();

    /** The 1x picture: its size in pixels is the size in layout units it is drawn at. */
    const juce::Image& getImage() const noexcept { return image; }

    /** Draws frame `frame` of a strip of frameCount frames stacked top to bottom into area, given
        in the layout's units; the 2x picture is chosen when the paint's scale exceeds 1. */
    void drawFrame (juce::Graphics& g, juce::Rectangle<int> area, int frame, int frameCount);

private:
    const juce::Image& imageFor (const juce::Graphics& g);

    juce::Image image;
    const void* const sharpData;
    const int sharpSize;
    juce::Image sharpImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Picture)
};
