#include "Zp44AudioProcessorEditor.h"

#include "BinaryData.h"
#include "EditorLayout.h"
#include "Zp44AudioProcessor.h"

namespace
{
constexpr int timerIntervalMs = 16;
constexpr int dragPixelsForFullRange = 500;
constexpr int bubbleFadeMs = 500;
constexpr int bubbleShowMs = 1000;
constexpr int maximumTextLength = 1000;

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
    , backgroundImage (juce::ImageCache::getFromMemory (BinaryData::background_png, BinaryData::background_pngSize))
{
    amountSlider = createKnob ("Amount", amountLookAndFeel, 0.83);
    lpSlider = createKnob ("LP", lpLookAndFeel, 1.0);
    mixSlider = createKnob ("mix", mixLookAndFeel, 0.5);

    vuSlider = std::make_unique<juce::Slider> ("VU");
    addAndMakeVisible (*vuSlider);
    vuSlider->setRange (-25.0, 5.0, 0.001);
    vuSlider->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    vuSlider->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    vuSlider->setLookAndFeel (&vuLookAndFeel);
    vuSlider->setEnabled (false);
    vuSlider->addListener (this);

    // The switch shows where the meter's source already is, so a reopened window never contradicts the meter.
    meterSwitch = std::make_unique<juce::ToggleButton> ("Switch");
    addAndMakeVisible (*meterSwitch);
    meterSwitch->setLookAndFeel (&switchLookAndFeel);
    meterSwitch->setToggleState (processor.meterSourceIsOutput.load() != 0, juce::dontSendNotification);
    meterSwitch->addListener (this);

    // The bubble lives on the desktop so it may reach past the window's edge.
    valueBubble = std::make_unique<juce::BubbleMessageComponent> (bubbleFadeMs);
    valueBubble->addToDesktop (0, nullptr);
    valueBubble->setAlwaysOnTop (true);

    addAndMakeVisible (about);
    about.setVisible (false);

    startTimer (timerIntervalMs);
    setSize (zp44::layout::editorWidth, zp44::layout::editorHeight);
}

Zp44AudioProcessorEditor::~Zp44AudioProcessorEditor()
{
    stopTimer();
}

std::unique_ptr<juce::Slider> Zp44AudioProcessorEditor::createKnob (const juce::String& name, juce::LookAndFeel& look, double doubleClickValue)
{
    auto knob = std::make_unique<juce::Slider> (name);
    addAndMakeVisible (*knob);
    knob->setRange (0.0, 1.0, 0.001);
    knob->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob->setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    knob->setLookAndFeel (&look);
    knob->setMouseDragSensitivity (dragPixelsForFullRange);
    knob->setDoubleClickReturnValue (true, doubleClickValue);
    knob->addListener (this);
    return knob;
}

void Zp44AudioProcessorEditor::mouseDown (const juce::MouseEvent& e)
{
    const auto logo = boundsOf (zp44::layout::logoMark);
    const auto onLogo = logo.contains (e.x, e.y);
    about.setVisible (onLogo && ! about.isVisible());
}

void Zp44AudioProcessorEditor::paint (juce::Graphics& g)
{
    const auto w = backgroundImage.getWidth();
    const auto h = backgroundImage.getHeight();
    g.drawImage (backgroundImage, 0, 0, w, h, 0, 0, w, h);
}

void Zp44AudioProcessorEditor::resized()
{
    amountSlider->setBounds (boundsOf (zp44::layout::amountKnob));
    vuSlider->setBounds (boundsOf (zp44::layout::meter));
    mixSlider->setBounds (boundsOf (zp44::layout::mixKnob));
    lpSlider->setBounds (boundsOf (zp44::layout::lpKnob));
    meterSwitch->setBounds (boundsOf (zp44::layout::meterSwitch));
    about.setBounds (boundsOf (zp44::layout::aboutPanel));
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

    const auto value = (float) slider->getValue();
    parameter->setValueNotifyingHost (value);
    showValueBubble (*slider, valueText (*parameter, value));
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
    if (&parameter != processor.mixParam)
        return parameter.getText (normalisedValue, maximumTextLength) + " " + parameter.getLabel();

    // Mix reads as a balance: its real value 0...2 maps onto -100...100, halved because the
    // parameter's text doubles what it is given.
    const auto mix = processor.mixParam->get();
    const auto balance = (mix * 100.0f - 100.0f) * 0.5f;
    return processor.mixParam->getText (balance, maximumTextLength) + " " + parameter.getLabel();
}

void Zp44AudioProcessorEditor::showValueBubble (juce::Slider& slider, const juce::String& text)
{
    juce::AttributedString attributed;
    attributed.setText (text);
    valueBubble->setAllowedPlacement (juce::BubbleComponent::above);
    valueBubble->showAt (&slider, attributed, bubbleShowMs, true, false);
}

void Zp44AudioProcessorEditor::timerCallback()
{
    followParameter (*amountSlider, *processor.amountParam);
    followParameter (*lpSlider, *processor.lowPassParam);
    followParameter (*mixSlider, *processor.mixParam);
    vuSlider->setValue (processor.getMeterLevelDb(), juce::sendNotificationAsync);
}

void Zp44AudioProcessorEditor::buttonClicked (juce::Button* button)
{
    processor.setMeterSourceIsOutput (button->getToggleState() ? 1 : 0);
}
