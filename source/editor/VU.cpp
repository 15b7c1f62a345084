#include "VU.h"

#include "MeterScale.h"

VU::VU()
    : filmstrip (PictureStore::Id::vu)
{
    frameLevels.addArray (zp44::meterFrameLevels.data(), (int) zp44::meterFrameLevels.size());
}

VU::~VU() = default;

void VU::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider& slider)
{
    // The frame covers the whole control, so a text box would only hide part of it.
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);

    const auto frame = (int) nearestFrame ((float) slider.getValue());
    filmstrip.drawFrame (g, slider.getLocalBounds(), frame, frameLevels.size());
}

float VU::nearestFrame (float level) const
{
    auto candidate = 0.0f;
    auto distance = 0.0f;

    // The table ascends: the candidate follows every entry at or below the level, then steps to
    // the first entry above it only if that one is strictly nearer. A NaN never moves it from 0.
    for (int i = 0; i < frameLevels.size(); ++i)
    {
        if (i == 0)
        {
            candidate = frameLevels.getUnchecked (0);
            distance = level - candidate;
        }

        if (distance > frameLevels.getUnchecked (i) - level)
        {
            candidate = frameLevels.getUnchecked (i);
            distance = level - candidate;
        }
    }

    return (float) frameLevels.indexOf (candidate);
}
