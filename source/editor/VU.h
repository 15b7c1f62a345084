#pragma once

#include "Picture.h"

/** The look of the needle meter: a slider in decibels drawn as the frame of vu_png whose printed
    reading is nearest to the slider's value, because the meter's scale is not linear. */
class VU final : public juce::LookAndFeel_V3
{
public:
    VU();
    ~VU() override;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional, float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

private:
    /** Index of the entry of frameLevels nearest to level; halfway between two takes the lower one,
        below the table or NaN gives 0, above it the last. */
    float nearestFrame (float level) const;

    Picture filmstrip;
    juce::Array<float> frameLevels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VU)
};
