#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** What one window draws, the 1x or the 2x pictures, told to the PictureStore for as long as the
    window lives so that the store decodes what it needs and keeps what it draws. Cheap to change:
    it never decodes and never waits. Message thread. */
class PictureDemand final
{
public:
    explicit PictureDemand (bool sharp);
    ~PictureDemand();

    bool wantsSharp() const noexcept { return sharp; }

    /** Asks for the other resolution; the same one changes nothing. */
    void setSharp (bool shouldBeSharp);

private:
    bool sharp;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PictureDemand)
};
