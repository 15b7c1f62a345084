#pragma once

#include "FilmstripKnob.h"

/** The look of the Mix knob: frames from mix_png. */
class Mix final : public FilmstripKnob
{
public:
    Mix();
    ~Mix() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mix)
};
