#include "Zp44AudioProcessorEditor.h"

#include "EditorLayout.h"
#include "Zp44AudioProcessor.h"

#include <algorithm>

namespace
{
constexpr int timerIntervalMs = 16;
constexpr int dragPixelsForFullRange = 500;
constexpr int bubbleFadeMs = 500;
constexpr int bubbleShowMs = 1000;
constexpr int fieldWidth = 96;
constexpr int fieldHeight = 24;
// Item IDs start at 1 because a popup menu reports 0 when it is dismissed without a choice.
constexpr int enterValueItem = 1;
constexpr int resetItem = 2;

juce::Rectangle<int> boundsOf (zp44::layout::Box box)
{
    return { box.x, box.y, box.w, box.h };
}

void followParameter (juce::Slider& knob, const juce::AudioProcessorParameter& parameter)
{
    // Silent, so host automation and state restores never echo back to the host.
    const auto normalised = parameter.getValue();

    if ((double) normalised != knob.getValue())
        knob.setValue (normalised, juce::dontSendNotification);
}
} // namespace

Zp44AudioProcessorEditor::Zp44AudioProcessorEditor (Zp44AudioProcessor& p)
    : juce::AudioProcessorEditor (p)
    , processor (p)
    , panel ((float) settings.getWindowScale() / 100.0f)
    , knobs (createKnobs())
    , amountSlider (knobFor ("AMOUNT"))
    , lpSlider (knobFor ("LP"))
    , mixSlider (knobFor ("MIX"))
{
    addAndMakeVisible (panel);

    vuSlider = std::make_unique<MeterDisplay> ("VU");
    panel.addAndMakeVisible (*vuSlider);
    vuSlider->setTitle ("Meter");
    vuSlider->setRange (-25.0, 5.0, 0.001);
    vuSlider->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    vuSlider->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    vuSlider->setLookAndFeel (&vuLookAndFeel);
    vuSlider->addListener (this);

    // The switch shows where the meter's source already is, so a reopened window never contradicts the meter.
    meterSwitch = std::make_unique<MeterSourceSwitch> ("Switch");
    panel.addAndMakeVisible (*meterSwitch);
    meterSwitch->setTitle ("Meter source");
    meterSwitch->setLookAndFeel (&switchLookAndFeel);
    meterSwitch->setToggleState (processor.meterSourceIsOutput.load() != 0, juce::dontSendNotification);
    meterSwitch->addListener (this);

    panel.addAndMakeVisible (aboutButton);
    aboutButton.onClick = [this]
    { toggleAbout(); };

    // Tab walks the knobs, then the switch and the logo.
    const auto afterKnobs = (int) knobs.size() + 1;
    meterSwitch->setExplicitFocusOrder (afterKnobs);
    aboutButton.setExplicitFocusOrder (afterKnobs + 1);

    panel.addAndMakeVisible (about);
    about.setVisible (false);

    panel.addChildComponent (valueField);
    valueField.onOpenOrClose = [this]
    { updateBubble(); };

    // The bubble lives on the panel, so it grows with the window scale; every knob has room above it.
    valueBubble = std::make_unique<juce::BubbleMessageComponent> (bubbleFadeMs);
    panel.addChildComponent (*valueBubble);
    valueBubble->setInterceptsMouseClicks (false, false);

    startTimer (timerIntervalMs);
    setWindowScale (settings.getWindowScale());
}

Zp44AudioProcessorEditor::~Zp44AudioProcessorEditor()
{
    // Ends the ticks while the controls that timerCallback uses still exist.
    stopTimer();
}

std::vector<Zp44AudioProcessorEditor::BoundKnob> Zp44AudioProcessorEditor::createKnobs()
{
    std::vector<BoundKnob> created;

    for (const auto& binding : KnobBindingTable::bindings)
        created.push_back (createKnob (binding));

    // Kept in Tab's order, which is also the order in which the bubble chooses among them.
    std::stable_sort (created.begin(), created.end(), [] (const BoundKnob& a, const BoundKnob& b)
                      { return a.binding->focusOrder < b.binding->focusOrder; });
    return created;
}

Zp44AudioProcessorEditor::BoundKnob Zp44AudioProcessorEditor::createKnob (const KnobBindingTable::Binding& binding)
{
    const auto index = ParameterTable::indexOf (binding.stateId);
    auto& parameter = *processor.getParameters()[(int) index];
    BoundKnob bound { &binding, &ParameterTable::entries.at (index), &parameter, std::make_unique<FilmstripKnob> (binding.picture), std::make_unique<Knob> (binding.componentName) };

    auto* knob = bound.knob.get();
    panel.addAndMakeVisible (*knob);
    knob->setTitle (bound.entry->hostName);
    knob->setRange (0.0, 1.0, 0.001);
    knob->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    knob->setLookAndFeel (bound.look.get());
    knob->setMouseDragSensitivity (dragPixelsForFullRange);
    knob->setDoubleClickReturnValue (true, binding.doubleClickValue);
    knob->setExplicitFocusOrder (binding.focusOrder);
    knob->addListener (this);
    knob->onMenuRequest = [this, knob]
    { showKnobMenu (*knob); };
    knob->onEntryRequest = [this, knob]
    { openValueField (*knob); };
    knob->onBubbleChange = [this]
    { knobStateChanged(); };

    // Screen readers ask only for the current value, and hear it as the bubble shows it, read from
    // the parameter itself: the knob's 0.001 steps would turn Amount's -6 dB default into -5.95 dB.
    knob->textFromValueFunction = [this, &parameter] (double)
    { return valueText (parameter, parameter.getValue()); };
    return bound;
}

Knob* Zp44AudioProcessorEditor::knobFor (std::string_view stateId) const
{
    for (const auto& bound : knobs)
        if (stateId == bound.binding->stateId)
            return bound.knob.get();

    return nullptr;
}

const Zp44AudioProcessorEditor::BoundKnob* Zp44AudioProcessorEditor::boundKnobFor (const juce::Slider* slider) const
{
    for (const auto& bound : knobs)
        if (bound.knob.get() == slider)
            return &bound;

    return nullptr;
}

void Zp44AudioProcessorEditor::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
    {
        const auto options = juce::PopupMenu::Options().withTargetComponent (this).withMousePosition();
        // The menu returns at once and the choice comes later, when the host may already have
        // closed the window; the SafePointer is then null. A choice of 0 means the menu was
        // dismissed.
        createScaleMenu().showMenuAsync (options, [editor = juce::Component::SafePointer<Zp44AudioProcessorEditor> (this)] (int chosen)
                                         {
                                             if (editor != nullptr && chosen != 0)
                                                 editor->chooseWindowScale (chosen); });
        return;
    }

    // The panel's own coordinates are the layout's, whatever the window scale.
    const auto logo = boundsOf (zp44::layout::logoMark).toFloat();
    const auto onLogo = logo.contains (panel.getLocalPoint (this, e.position));
    about.setVisible (onLogo && ! about.isVisible());
}

void Zp44AudioProcessorEditor::resized()
{
    panel.setBounds (0, 0, zp44::layout::editorWidth, zp44::layout::editorHeight);

    for (const auto& bound : knobs)
        bound.knob->setBounds (boundsOf (bound.binding->box));

    vuSlider->setBounds (boundsOf (zp44::layout::meter));
    meterSwitch->setBounds (boundsOf (zp44::layout::meterSwitch));
    about.setBounds (boundsOf (zp44::layout::aboutPanel));
    aboutButton.setBounds (boundsOf (zp44::layout::logoMark));
}

void Zp44AudioProcessorEditor::setWindowScale (int percent)
{
    if (! UserSettings::isWindowScale (percent))
        return;

    windowScale = percent;
    const auto scale = (float) percent / 100.0f;
    panel.setScale (scale);

    // Rounded down, so the panel covers every pixel of the window; JUCE passes the size on to the host.
    setSize ((int) ((float) zp44::layout::editorWidth * scale), (int) ((float) zp44::layout::editorHeight * scale));
}

juce::PopupMenu Zp44AudioProcessorEditor::createScaleMenu() const
{
    juce::PopupMenu menu;
    menu.addSectionHeader ("Window size");

    for (const auto percent : windowScales)
        menu.addItem (percent, juce::String (percent) + " %", true, percent == windowScale);

    return menu;
}

void Zp44AudioProcessorEditor::chooseWindowScale (int percent)
{
    setWindowScale (percent);
    settings.setWindowScale (percent);
}

void Zp44AudioProcessorEditor::toggleAbout()
{
    about.setVisible (! about.isVisible());
}

void Zp44AudioProcessorEditor::sliderValueChanged (juce::Slider* slider)
{
    // The meter's own asynchronous notifications land here too and belong to no parameter.
    const auto* bound = boundKnobFor (slider);

    if (bound == nullptr)
        return;

    bound->parameter->setValueNotifyingHost ((float) slider->getValue());
    changedKnob = bound->knob.get();
    changeShownUntil = juce::Time::getMillisecondCounter() + (juce::uint32) bubbleShowMs;
    updateBubble();
}

void Zp44AudioProcessorEditor::sliderDragStarted (juce::Slider* slider)
{
    if (const auto* bound = boundKnobFor (slider))
        bound->parameter->beginChangeGesture();
}

void Zp44AudioProcessorEditor::sliderDragEnded (juce::Slider* slider)
{
    if (const auto* bound = boundKnobFor (slider))
        bound->parameter->endChangeGesture();
}

juce::String Zp44AudioProcessorEditor::valueText (juce::AudioProcessorParameter& parameter, float normalisedValue) const
{
    return ParameterTable::windowText (ParameterTable::entries.at ((size_t) parameter.getParameterIndex()), normalisedValue);
}

Knob* Zp44AudioProcessorEditor::knobForBubble() const
{
    for (const auto& bound : knobs)
        if (bound.knob->isBeingDragged())
            return bound.knob.get();

    for (const auto& bound : knobs)
        if (bound.knob.get() == changedKnob && juce::Time::getMillisecondCounter() < changeShownUntil)
            return bound.knob.get();

    for (const auto& bound : knobs)
        if (bound.knob->isMouseOverOrDragging())
            return bound.knob.get();

    for (const auto& bound : knobs)
        if (bound.knob->hasKeyboardFocus (false))
            return bound.knob.get();

    return nullptr;
}

void Zp44AudioProcessorEditor::updateBubble()
{
    // The open field shows the value itself.
    auto* knob = valueField.isOpen() ? nullptr : knobForBubble();

    if (knob == nullptr)
    {
        valueBubble->setVisible (false);
        bubbleKnob = nullptr;
        return;
    }

    auto& parameter = *boundKnobFor (knob)->parameter;
    const auto text = valueText (parameter, parameter.getValue());

    if (knob == bubbleKnob && text == bubbleText && valueBubble->isVisible())
        return;

    bubbleKnob = knob;
    bubbleText = text;
    juce::AttributedString attributed;
    attributed.setText (text);
    valueBubble->setAllowedPlacement (juce::BubbleComponent::above);
    // Shown until updateBubble hides it, whatever the time or the clicks.
    valueBubble->showAt (knob, attributed, 0, false, false);
}

void Zp44AudioProcessorEditor::knobStateChanged()
{
    changedKnob = nullptr;
    updateBubble();
}

juce::PopupMenu Zp44AudioProcessorEditor::createKnobMenu (Knob& knob)
{
    auto& parameter = *boundKnobFor (&knob)->parameter;
    const auto editor = juce::Component::SafePointer<Zp44AudioProcessorEditor> (this);
    juce::PopupMenu menu;

    juce::PopupMenu::Item enterValue (juce::String (juce::CharPointer_UTF8 ("Enter value\xe2\x80\xa6")));
    enterValue.setID (enterValueItem).setAction ([editor, &knob]
                                                 {
                                                     if (editor != nullptr)
                                                         editor->openValueField (knob); });
    menu.addItem (enterValue);

    juce::PopupMenu::Item reset ("Reset (" + valueText (parameter, (float) knob.getDoubleClickReturnValue()) + ")");
    reset.setID (resetItem).setAction ([editor, &knob]
                                       {
                                           if (editor != nullptr)
                                               knob.reset(); });
    menu.addItem (reset);

    // The host's own items (automation, MIDI learn...) act in the host when chosen.
    if (auto* host = getHostContext())
    {
        if (const auto hostMenu = host->getContextMenuForParameter (&parameter))
        {
            const auto hostItems = hostMenu->getEquivalentPopupMenu();

            if (hostItems.getNumItems() > 0)
                menu.addSeparator();

            for (juce::PopupMenu::MenuItemIterator items (hostItems); items.next();)
                menu.addItem (items.getItem());
        }
    }

    return menu;
}

void Zp44AudioProcessorEditor::showKnobMenu (Knob& knob)
{
    // Commits an open edit before the menu is built, so that a later Reset acts after the typed
    // value and is not overwritten by it.
    valueField.close (true);
    // Needs no callback for the result, because the editor's items carry their own actions.
    createKnobMenu (knob).showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&knob).withMousePosition());
}

void Zp44AudioProcessorEditor::openValueField (Knob& knob)
{
    auto& parameter = *boundKnobFor (&knob)->parameter;
    const auto bounds = juce::Rectangle<int> (fieldWidth, fieldHeight)
                            .withCentre (knob.getBounds().getCentre())
                            .constrainedWithin (panel.getLocalBounds());
    valueField.open (bounds, valueText (parameter, parameter.getValue()), knob.getTitle() + " value", [this, &knob] (const juce::String& text)
                     { commitTypedValue (knob, text); });
}

void Zp44AudioProcessorEditor::commitTypedValue (Knob& knob, const juce::String& text)
{
    const auto& bound = *boundKnobFor (&knob);
    auto& parameter = *bound.parameter;
    const auto value = ParameterTable::windowValueForText (*bound.entry, text);

    if (! value.has_value() || *value == parameter.getValue())
        return;

    // Straight to the parameter: the knob's 0.001 steps would round 120 Hz to another value.
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (*value);
    parameter.endChangeGesture();
    knob.setValue (*value, juce::dontSendNotification);
}

void Zp44AudioProcessorEditor::timerCallback()
{
    for (const auto& bound : knobs)
        followParameter (*bound.knob, *bound.parameter);

    vuSlider->setValue (processor.getMeterLevelDb(), juce::sendNotificationAsync);
    updateBubble();
}

void Zp44AudioProcessorEditor::buttonClicked (juce::Button* button)
{
    // The button needs no check: the switch is the only one that has this editor as its listener,
    // while the about button uses onClick.
    processor.setMeterSourceIsOutput (button->getToggleState() ? 1 : 0);
}
