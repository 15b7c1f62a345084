#include "FilmstripKnob.h"

#include "EditorLayout.h"
#include "FocusRing.h"

namespace
{
constexpr int lastFrame = zp44::layout::knobFrames - 1;
}

FilmstripKnob::FilmstripKnob (PictureStore::Id strip)
    : filmstrip (strip)
{
}

FilmstripKnob::~FilmstripKnob() = default;

void FilmstripKnob::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider& slider)
{
    // The frame covers the whole control, so a text box would only hide part of it.
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);

    const auto proportion = (slider.getValue() - slider.getMinimum()) / (slider.getMaximum() - slider.getMinimum());
    const auto frame = (int) (proportion * lastFrame + 0.5);
    filmstrip.drawFrame (g, slider.getLocalBounds(), frame, lastFrame + 1);

    if (slider.hasKeyboardFocus (false))
        drawFocusRing (g, slider.getLocalBounds());
}
