#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A rotary knob drawn from a vertical strip of 128 pre-rendered frames, chosen by the slider's
    proportion of travel. Amount, LP and Mix differ only in the strip they load. */
class FilmstripKnob : public juce::LookAndFeel_V3
{
public:
    /** Decodes (or takes from JUCE's image cache) the PNG strip at data. */
    FilmstripKnob (const void* pngData, int pngSize);
    ~FilmstripKnob() override;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

protected:
    juce::Image filmstrip;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilmstripKnob)
};
