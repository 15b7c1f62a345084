#include "EditorSnapshot.h"

#include "EditorLayout.h"
#include "PictureStore.h"
#include "Zp44PluginProcessor.h"
#include "Zp44AudioProcessorEditor.h"

namespace
{
// Long enough for a loaded machine to decode the largest resolution; the picture is taken anyway.
constexpr int decodeTimeoutMs = 30000;

void setIfGiven (juce::AudioProcessorParameter& parameter, std::optional<float> normalised)
{
    if (normalised.has_value())
        parameter.setValueNotifyingHost (*normalised);
}

void clickAt (juce::Component& component, juce::Point<int> position)
{
    const auto where = position.toFloat();
    const auto now = juce::Time::getCurrentTime();
    component.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), where, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component, now, where, now, 1, false));
}

void forEachDescendant (juce::Component& parent, const std::function<void (juce::Component&)>& visit)
{
    for (auto* child : parent.getChildren())
    {
        visit (*child);
        forEachDescendant (*child, visit);
    }
}
} // namespace

juce::Image renderEditorSnapshot (const SnapshotSettings& settings)
{
    Zp44PluginProcessor processor;
    setIfGiven (*processor.amountParam, settings.amount);
    setIfGiven (*processor.lowPassParam, settings.lowPass);
    setIfGiven (*processor.mixParam, settings.mix);
    processor.setMeterSourceIsOutput (settings.meterFollowsOutput ? 1 : 0);

    const std::unique_ptr<juce::AudioProcessorEditor> created (processor.createEditor());
    auto& editor = dynamic_cast<Zp44AudioProcessorEditor&> (*created);

    // One tick brings the knobs to the parameters; the reading then goes straight to the meter,
    // since a processor that has played nothing reads silence.
    editor.timerCallback();

    forEachDescendant (editor, [&settings] (juce::Component& child)
                       {
                           if (auto* meter = dynamic_cast<juce::Slider*> (&child); meter != nullptr && meter->getName() == "VU")
                               meter->setValue (settings.meterDb, juce::dontSendNotification);

                           // JUCE's splash fades out within four seconds of opening; the picture shows the window as it stays.
                           if (dynamic_cast<juce::JUCESplashScreen*> (&child) != nullptr)
                               child.setVisible (false); });

    // The click lands in the logo square at 100 %; the scale comes after it.
    editor.setWindowScale (100);

    if (settings.aboutOpen)
        clickAt (editor, { zp44::layout::logoMark.x + zp44::layout::logoMark.w / 2, zp44::layout::logoMark.y + zp44::layout::logoMark.h / 2 });

    editor.setWindowScale (settings.windowScale);

    // A host's window shows what is decoded and repaints as pictures arrive; a picture is taken
    // once, after a first paint has asked for the 2x frames it shows.
    editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    PictureStore::getInstance()->waitUntilHeld (settings.windowScale > 100, decodeTimeoutMs);
    return editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
}
