#include "EditorPanel.h"

#include "BinaryData.h"
#include "EditorLayout.h"

EditorPanel::EditorPanel()
    : background (BinaryData::background_png, BinaryData::background_pngSize, BinaryData::background2x_png, BinaryData::background2x_pngSize)
{
    setInterceptsMouseClicks (false, true);
    setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
    // When the window gains the focus the panel takes it rather than a control, since no click
    // gives a control the keys; Tab then starts the walk through the controls.
    setWantsKeyboardFocus (true);
    setMouseClickGrabsKeyboardFocus (false);
    setOpaque (true);
}

EditorPanel::~EditorPanel() = default;

void EditorPanel::paint (juce::Graphics& g)
{
    // Nothing is filled first: the background has no alpha and covers the whole panel.
    background.drawFrame (g, { zp44::layout::editorWidth, zp44::layout::editorHeight }, 0, 1);
}

bool EditorPanel::keyPressed (const juce::KeyPress& key)
{
    if (! key.isKeyCode (juce::KeyPress::tabKey) || ! hasKeyboardFocus (false))
        return false;

    const auto controls = juce::KeyboardFocusTraverser().getAllComponents (this);

    if (controls.empty())
        return false;

    (key.getModifiers().isShiftDown() ? controls.back() : controls.front())->grabKeyboardFocus();
    return true;
}
