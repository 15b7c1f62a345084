#pragma once

#include "FilmstripKnob.h"

/** The look of the LP (low-pass) knob: frames from lp_png. */
class LP final : public FilmstripKnob
{
public:
    LP();
    ~LP() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LP)
};
