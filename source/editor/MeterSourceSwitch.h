#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The two-position switch that chooses the meter's source: off follows the input, on the output.
    Space or Return flips it, as a click does. Screen readers meet it as a toggle whose value reads
    "Input" or "Output". */
class MeterSourceSwitch final : public juce::ToggleButton
{
public:
    explicit MeterSourceSwitch (const juce::String& buttonText);
    ~MeterSourceSwitch() override;

    bool keyPressed (const juce::KeyPress& key) override;

    /** The position as words: "Output" when on, "Input" when off. */
    juce::String getPositionText() const;

    /** Flips the switch and tells its listeners, as a click does, at once. */
    void flip();

private:
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterSourceSwitch)
};
