#include "EditorPanel.h"

#include "BinaryData.h"
#include "EditorLayout.h"

EditorPanel::EditorPanel()
    : background (BinaryData::background_png, BinaryData::background_pngSize, BinaryData::background2x_png, BinaryData::background2x_pngSize)
{
    setInterceptsMouseClicks (false, true);
    setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
    setOpaque (true);
}

EditorPanel::~EditorPanel() = default;

void EditorPanel::paint (juce::Graphics& g)
{
    // Nothing is filled first: the background has no alpha and covers the whole panel.
    background.drawFrame (g, { zp44::layout::editorWidth, zp44::layout::editorHeight }, 0, 1);
}
