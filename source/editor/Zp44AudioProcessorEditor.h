#pragma once

#include "AboutButton.h"
#include "EditorPanel.h"
#include "FilmstripKnob.h"
#include "Knob.h"
#include "KnobBindingTable.h"
#include "MeterDisplay.h"
#include "MeterSourceSwitch.h"
#include "ParameterTable.h"
#include "Switch.h"
#include "UserSettings.h"
#include "VU.h"
#include "ValueField.h"
#include "aboutTab.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include <string_view>
#include <vector>

class Zp44AudioProcessor;

/** The plug-in's window: a knob for every parameter (KnobBindingTable), the needle meter, the
    meter-source switch and the about panel over a fixed background, all on a panel that the window
    scale (100 to 200 %, chosen from a right-click menu and remembered for the user) enlarges as one
    picture. A knob's value can be typed into a field over it, opened from the knob's menu, a
    Ctrl-click or Return. It polls the processor on a timer and owns no audio state. */
class Zp44AudioProcessorEditor final : public juce::AudioProcessorEditor,
                                       public juce::Slider::Listener,
                                       public juce::Timer,
                                       public juce::Button::Listener
{
public:
    /** Only the processor's createEditor makes one; the caller owns it. Opens at the scale the
        user last chose. Message thread. */
    explicit Zp44AudioProcessorEditor (Zp44AudioProcessor& p);
    ~Zp44AudioProcessorEditor() override;

    /** On the bare background: a click on the logo mark toggles the about panel, any other click
        closes it, a right-click offers the window scales. */
    void mouseDown (const juce::MouseEvent& e) override;
    void resized() override;

    /** A knob moved by the user: sets its parameter, notifying the host, and shows the value bubble
        for a moment. */
    void sliderValueChanged (juce::Slider* slider) override;

    /** A drag, double-click reset, wheel turn or key edit of a knob starts: the host hears a change gesture begin. */
    void sliderDragStarted (juce::Slider* slider) override;

    /** ... and end. */
    void sliderDragEnded (juce::Slider* slider) override;

    /** Every 16 ms: knobs follow their parameters silently, the meter follows the processor's
        reading, and the bubble its knob. */
    void timerCallback() override;

    /** The switch was clicked and has flipped: the meter follows the output when it is on. */
    void buttonClicked (juce::Button* button) override;

    /** The window scale in percent, one of windowScales. */
    int getWindowScale() const noexcept { return windowScale; }

    /** Shows the window at a scale (one of windowScales; others are ignored) and asks the host for
        the new size, without remembering it for the user. */
    void setWindowScale (int percent);

private:
    friend class Zp44AudioProcessorEditorTestAccess;

    /** A knob with what it is bound to. The look is declared first, so it outlives its knob. */
    struct BoundKnob
    {
        const KnobBindingTable::Binding* binding;
        const ParameterTable::Entry* entry;
        juce::AudioProcessorParameter* parameter;
        std::unique_ptr<FilmstripKnob> look;
        std::unique_ptr<Knob> knob;
    };

    /** One knob per binding, on the panel, in the order Tab walks them. */
    std::vector<BoundKnob> createKnobs();
    BoundKnob createKnob (const KnobBindingTable::Binding& binding);

    /** The knob of the parameter with this state id. */
    Knob* knobFor (std::string_view stateId) const;

    /** The bound knob that is this slider, or null (the meter). */
    const BoundKnob* boundKnobFor (const juce::Slider* slider) const;

    /** The bubble's text for a knob's parameter just set to a normalised value, with its unit. */
    juce::String valueText (juce::AudioProcessorParameter& parameter, float normalisedValue) const;

    void toggleAbout();

    /** The knob whose value the bubble should show now, or null: the one being dragged, the one
        just changed, the one under the mouse, the one with the keyboard focus, in that order; among
        knobs alike, the first in Tab's order. */
    Knob* knobForBubble() const;

    /** Shows, moves or hides the bubble as knobForBubble says, with its knob's current value. */
    void updateBubble();

    /** A knob's hover, mouse button or focus changed: a value shown only because it just changed
        goes, so the bubble never stays behind once the focus moves on. */
    void knobStateChanged();

    /** The knob's right-click menu: type a value, reset it, then the host's own items for its
        parameter where the host offers them. */
    juce::PopupMenu createKnobMenu (Knob& knob);
    void showKnobMenu (Knob& knob);

    /** Opens the field over a knob, holding the bubble's text. */
    void openValueField (Knob& knob);

    /** Sets a knob's parameter to a typed value as one gesture; text without a number changes nothing. */
    void commitTypedValue (Knob& knob, const juce::String& text);

    /** The menu of window scales, the current one ticked; item IDs are the percentages. */
    juce::PopupMenu createScaleMenu() const;

    /** The user picked a scale from the menu: show it and remember it. */
    void chooseWindowScale (int percent);

    // The editor's own processor under the name JUCE's base gives the generic one; clang's
    // -Wshadow reports that, GCC's does not.
#if defined(__clang__)
    #pragma clang diagnostic push
    #pragma clang diagnostic ignored "-Wshadow-field"
#endif
    Zp44AudioProcessor& processor;
#if defined(__clang__)
    #pragma clang diagnostic pop
#endif
    UserSettings settings;
    VU vuLookAndFeel;
    Switch switchLookAndFeel;
    aboutTab about;
    EditorPanel panel;
    int windowScale = windowScales.front();

    // Declared after the looks they use, so every control is gone before its look-and-feel.
    const std::vector<BoundKnob> knobs;
    Knob* const amountSlider;
    Knob* const lpSlider;
    Knob* const mixSlider;
    std::unique_ptr<MeterSourceSwitch> meterSwitch;
    std::unique_ptr<MeterDisplay> vuSlider;
    AboutButton aboutButton;
    ValueField valueField;
    std::unique_ptr<juce::BubbleMessageComponent> valueBubble;
    const Knob* bubbleKnob = nullptr;
    juce::String bubbleText;
    // The knob changed last and until when its value shows for that reason alone.
    const Knob* changedKnob = nullptr;
    juce::uint32 changeShownUntil = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Zp44AudioProcessorEditor)
};
