#pragma once

#include "FilmstripKnob.h"

/** The look of the Amount knob: frames from amount_png. */
class Amount final : public FilmstripKnob
{
public:
    Amount();
    ~Amount() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Amount)
};
