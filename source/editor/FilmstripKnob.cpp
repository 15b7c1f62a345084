#include "FilmstripKnob.h"

namespace
{
constexpr int lastFrame = 127;
}

FilmstripKnob::FilmstripKnob (const void* pngData, int pngSize)
    : filmstrip (juce::ImageCache::getFromMemory (pngData, pngSize))
{
}

FilmstripKnob::~FilmstripKnob() = default;

void FilmstripKnob::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider& slider)
{
    // The frame covers the whole control, so a text box would only hide part of it.
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);

    const auto w = slider.getWidth();
    const auto h = slider.getHeight();
    const auto proportion = (slider.getValue() - slider.getMinimum()) / (slider.getMaximum() - slider.getMinimum());
    const auto frame = (int) (proportion * lastFrame + 0.5);
    g.drawImage (filmstrip, 0, 0, w, h, 0, frame * h, w, h);
}
