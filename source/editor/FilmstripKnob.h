#pragma once

#include "Picture.h"

/** A rotary knob drawn from a vertical strip of 128 pre-rendered frames, chosen by the slider's
    proportion of travel, with a ring while it has keyboard focus. Amount, LP and Mix differ only
    in the strip they load. */
class FilmstripKnob : public juce::LookAndFeel_V3
{
public:
    explicit FilmstripKnob (PictureStore::Id strip);
    ~FilmstripKnob() override;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

private:
    Picture filmstrip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilmstripKnob)
};
