#include "Zp44AudioProcessorEditor.h"

#include "EditorLayout.h"
#include "Zp44AudioProcessor.h"

namespace
{
constexpr int timerIntervalMs = 16;
constexpr int dragPixelsForFullRange = 500;
constexpr int bubbleFadeMs = 500;
constexpr int bubbleShowMs = 1000;
constexpr int fieldWidth = 96;
constexpr int fieldHeight = 24;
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
{
    addAndMakeVisible (panel);

    amountSlider = createKnob ("Amount", "Amount", amountLookAndFeel, 0.83, *processor.amountParam);
    lpSlider = createKnob ("LP", "LowPass", lpLookAndFeel, 1.0, *processor.lowPassParam);
    mixSlider = createKnob ("mix", "Mix", mixLookAndFeel, 0.5, *processor.mixParam);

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

    // Tab walks the controls as the captions read: the two small knobs, the large one, the switch.
    lpSlider->setExplicitFocusOrder (1);
    mixSlider->setExplicitFocusOrder (2);
    amountSlider->setExplicitFocusOrder (3);
    meterSwitch->setExplicitFocusOrder (4);
    aboutButton.setExplicitFocusOrder (5);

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
    stopTimer();
}

std::unique_ptr<Knob> Zp44AudioProcessorEditor::createKnob (const juce::String& name, const juce::String& title, juce::LookAndFeel& look, double doubleClickValue, juce::AudioProcessorParameter& parameter)
{
    auto knob = std::make_unique<Knob> (name);
    panel.addAndMakeVisible (*knob);
    knob->setTitle (title);
    knob->setRange (0.0, 1.0, 0.001);
    knob->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    knob->setLookAndFeel (&look);
    knob->setMouseDragSensitivity (dragPixelsForFullRange);
    knob->setDoubleClickReturnValue (true, doubleClickValue);
    knob->addListener (this);
    knob->onMenuRequest = [this, k = knob.get()]
    { showKnobMenu (*k); };
    knob->onEntryRequest = [this, k = knob.get()]
    { openValueField (*k); };
    knob->onBubbleChange = [this]
    { knobStateChanged(); };

    // Screen readers ask only for the current value, and hear it as the bubble shows it, read from
    // the parameter itself: the knob's 0.001 steps would turn Amount's -6 dB default into -5.95 dB.
    knob->textFromValueFunction = [this, &parameter] (double)
    { return valueText (parameter, parameter.getValue()); };
    return knob;
}

void Zp44AudioProcessorEditor::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
    {
        const auto options = juce::PopupMenu::Options().withTargetComponent (this).withMousePosition();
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
    amountSlider->setBounds (boundsOf (zp44::layout::amountKnob));
    vuSlider->setBounds (boundsOf (zp44::layout::meter));
    mixSlider->setBounds (boundsOf (zp44::layout::mixKnob));
    lpSlider->setBounds (boundsOf (zp44::layout::lpKnob));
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

juce::AudioProcessorParameter* Zp44AudioProcessorEditor::parameterFor (const juce::Slider* slider) const
{
    if (slider == amountSlider.get())
        return processor.amountParam;

    if (slider == mixSlider.get())
        return processor.mixParam;

    if (slider == lpSlider.get())
        return processor.lowPassParam;

    return nullptr;
}

void Zp44AudioProcessorEditor::sliderValueChanged (juce::Slider* slider)
{
    // The meter's own asynchronous notifications land here too and belong to no parameter.
    auto* parameter = parameterFor (slider);

    if (parameter == nullptr)
        return;

    parameter->setValueNotifyingHost ((float) slider->getValue());
    changedKnob = dynamic_cast<Knob*> (slider);
    changeShownUntil = juce::Time::getMillisecondCounter() + (juce::uint32) bubbleShowMs;
    updateBubble();
}

void Zp44AudioProcessorEditor::sliderDragStarted (juce::Slider* slider)
{
    if (auto* parameter = parameterFor (slider))
        parameter->beginChangeGesture();
}

void Zp44AudioProcessorEditor::sliderDragEnded (juce::Slider* slider)
{
    if (auto* parameter = parameterFor (slider))
        parameter->endChangeGesture();
}

juce::String Zp44AudioProcessorEditor::valueText (juce::AudioProcessorParameter& parameter, float normalisedValue) const
{
    return ParameterTable::windowText (ParameterTable::entries.at ((size_t) parameter.getParameterIndex()), normalisedValue);
}

std::optional<float> Zp44AudioProcessorEditor::typedValue (juce::AudioProcessorParameter& parameter, const juce::String& text) const
{
    return ParameterTable::windowValueForText (ParameterTable::entries.at ((size_t) parameter.getParameterIndex()), text);
}

Knob* Zp44AudioProcessorEditor::knobForBubble() const
{
    const std::array<Knob*, 3> knobs { lpSlider.get(), mixSlider.get(), amountSlider.get() };

    for (auto* knob : knobs)
        if (knob->isBeingDragged())
            return knob;

    for (auto* knob : knobs)
        if (knob == changedKnob && juce::Time::getMillisecondCounter() < changeShownUntil)
            return knob;

    for (auto* knob : knobs)
        if (knob->isMouseOverOrDragging())
            return knob;

    for (auto* knob : knobs)
        if (knob->hasKeyboardFocus (false))
            return knob;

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

    auto& parameter = *parameterFor (knob);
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
    auto& parameter = *parameterFor (&knob);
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
    valueField.close (true);
    createKnobMenu (knob).showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&knob).withMousePosition());
}

void Zp44AudioProcessorEditor::openValueField (Knob& knob)
{
    auto& parameter = *parameterFor (&knob);
    const auto bounds = juce::Rectangle<int> (fieldWidth, fieldHeight)
                            .withCentre (knob.getBounds().getCentre())
                            .constrainedWithin (panel.getLocalBounds());
    valueField.open (bounds, valueText (parameter, parameter.getValue()), knob.getTitle() + " value", [this, &knob] (const juce::String& text)
                     { commitTypedValue (knob, text); });
}

void Zp44AudioProcessorEditor::commitTypedValue (Knob& knob, const juce::String& text)
{
    auto& parameter = *parameterFor (&knob);
    const auto value = typedValue (parameter, text);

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
    followParameter (*amountSlider, *processor.amountParam);
    followParameter (*lpSlider, *processor.lowPassParam);
    followParameter (*mixSlider, *processor.mixParam);
    vuSlider->setValue (processor.getMeterLevelDb(), juce::sendNotificationAsync);
    updateBubble();
}

void Zp44AudioProcessorEditor::buttonClicked (juce::Button* button)
{
    processor.setMeterSourceIsOutput (button->getToggleState() ? 1 : 0);
}
