#pragma once

#include "Picture.h"

/** The look of the meter-source switch: the top frame of switch_png when off (lever towards IN),
    the bottom one when on (lever towards OUT), with a ring while it has keyboard focus. Hover and
    press leave the picture unchanged. */
class Switch final : public juce::LookAndFeel_V3
{
public:
    Switch();
    ~Switch() override;

    void drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool isMouseOverButton, bool isButtonDown) override;

private:
    Picture filmstrip;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Switch)
};
