#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A rotary knob that the keyboard moves too: the arrow keys by 1 % of its range (0.1 % with
    Shift), Page Up and Page Down by 10 %, Home or Delete to its double-click value. Each key edit
    is wrapped in a drag notification, so its listeners (and through them the host) see it as one
    gesture. Keys with Ctrl, Alt or Command are left to the host. */
class Knob final : public juce::Slider
{
public:
    explicit Knob (const juce::String& name);
    ~Knob() override;

    bool keyPressed (const juce::KeyPress& key) override;

private:
    /** The change a key asks for, as a proportion of the range; nullopt for keys the knob leaves alone. */
    static std::optional<double> stepFor (const juce::KeyPress& key);

    void moveTo (double value);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Knob)
};
