#pragma once

#include "Picture.h"

/** A rotary knob drawn from a vertical strip of 128 pre-rendered frames, chosen by the slider's
    proportion of travel, with a ring while it has keyboard focus. Every knob of the window has
    this look; the knobs differ only in the strip it draws. */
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

/** The look of one knob by its strip, made without arguments. */
template <PictureStore::Id strip>
class FilmstripKnobOf final : public FilmstripKnob
{
public:
    FilmstripKnobOf()
        : FilmstripKnob (strip) {}
};

/** The knobs' looks by the names they have always had. */
using Amount = FilmstripKnobOf<PictureStore::Id::amount>;
using LP = FilmstripKnobOf<PictureStore::Id::lp>;
using Mix = FilmstripKnobOf<PictureStore::Id::mix>;
