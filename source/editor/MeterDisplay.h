#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The needle meter: a slider in decibels used only as a display. It takes no mouse or keyboard
    input, yet stays enabled so that screen readers, which skip disabled components, can read it:
    a read-only value such as "-12.3 dB". */
class MeterDisplay final : public juce::Slider
{
public:
    explicit MeterDisplay (const juce::String& name);
    ~MeterDisplay() override;

    /** The reading as a screen reader hears it, to a tenth of a decibel. */
    juce::String getReadingText() const;

private:
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterDisplay)
};
