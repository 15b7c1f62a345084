#pragma once

#include "PictureStore.h"

/** One of the PictureStore's pictures as a look draws it: at 2x when the paint has more than one
    physical pixel per layout unit (a window scale above 100 %, a scaling host or a high-density
    screen), else at 1x. A frame not decoded yet is stood in for by one the store holds
    (PictureStore::find), enlarged or reduced to the same place; while none is held it draws
    nothing. Message thread. */
class Picture final
{
public:
    explicit Picture (PictureStore::Id id);
    ~Picture();

    /** Whether a paint through g draws the 2x pictures. */
    static bool drawsSharp (const juce::Graphics& g);

    /** Draws frame `frame` of a strip of frameCount frames stacked top to bottom into area, given
        in the layout's units. Returns false when no picture was there to draw. */
    bool drawFrame (juce::Graphics& g, juce::Rectangle<int> area, int frame, int frameCount) const;

private:
    const PictureStore::Id id;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Picture)
};
