#include "MeterDisplay.h"

namespace
{
class ReadingValue final : public juce::AccessibilityValueInterface
{
public:
    explicit ReadingValue (const MeterDisplay& meterToRead)
        : meter (meterToRead) {}

    bool isReadOnly() const override { return true; }
    double getCurrentValue() const override { return meter.getValue(); }
    void setValue (double) override {}
    juce::String getCurrentValueAsString() const override { return meter.getReadingText(); }
    void setValueAsString (const juce::String&) override {}
    AccessibleValueRange getRange() const override { return { { meter.getMinimum(), meter.getMaximum() }, meter.getInterval() }; }

private:
    const MeterDisplay& meter;
};
} // namespace

MeterDisplay::MeterDisplay (const juce::String& name)
    : juce::Slider (name)
{
    // Clicks fall through to the panel underneath, so the meter can be neither dragged nor turned.
    setInterceptsMouseClicks (false, false);
    setWantsKeyboardFocus (false);
}

MeterDisplay::~MeterDisplay() = default;

juce::String MeterDisplay::getReadingText() const
{
    return juce::String (getValue(), 1) + " dB";
}

std::unique_ptr<juce::AccessibilityHandler> MeterDisplay::createAccessibilityHandler()
{
    // A slider's role, not a progress bar's: screen readers announce progress bars at every change,
    // which for a meter that moves sixty times a second would drown everything else.
    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::slider, juce::AccessibilityActions(), juce::AccessibilityHandler::Interfaces { std::make_unique<ReadingValue> (*this) });
}
