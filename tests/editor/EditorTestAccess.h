#pragma once

#include "Zp44AudioProcessorEditor.h"

/** The editor's private parts that its tests look at. */
class Zp44AudioProcessorEditorTestAccess
{
public:
    explicit Zp44AudioProcessorEditorTestAccess (Zp44AudioProcessorEditor& e)
        : editor (e) {}

    Knob& amount() { return *editor.amountSlider; }
    Knob& lp() { return *editor.lpSlider; }
    Knob& mix() { return *editor.mixSlider; }
    Knob* knobFor (const char* stateId) { return editor.knobFor (stateId); }
    MeterDisplay& vu() { return *editor.vuSlider; }
    MeterSourceSwitch& meterSwitch() { return *editor.meterSwitch; }
    juce::Component& about() { return editor.about; }
    AboutButton& aboutButton() { return editor.aboutButton; }
    juce::Component& panel() { return editor.panel; }
    juce::BubbleMessageComponent& bubble() { return *editor.valueBubble; }
    ValueField& valueField() { return editor.valueField; }

    /** The menu a right-click on the knob shows. */
    juce::PopupMenu knobMenu (Knob& knob) { return editor.createKnobMenu (knob); }

    juce::String valueText (juce::AudioProcessorParameter& parameter, float normalised) const
    {
        return editor.valueText (parameter, normalised);
    }

    juce::PopupMenu scaleMenu() const { return editor.createScaleMenu(); }

    /** What picking an entry of the scale menu does. */
    void chooseWindowScale (int percent) { editor.chooseWindowScale (percent); }

private:
    Zp44AudioProcessorEditor& editor;
};

/** What the host hears from the processor, in order. */
class HostLog final : public juce::AudioProcessorListener
{
public:
    /* Just the index is kept, not the value, so a one-step drag of parameter 0 reads begin 0,
       value 0, end 0. There is no lock, so the log suits notifications from one thread. */
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { events.add ("value " + juce::String (index)); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { events.add ("begin " + juce::String (index)); }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { events.add ("end " + juce::String (index)); }

    juce::StringArray events;
};
