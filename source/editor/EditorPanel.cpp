#include "EditorPanel.h"

#include "EditorLayout.h"

namespace
{
// The background's average tone, shown for the moment before any picture is decoded.
const juce::Colour waitingColour { 0xff3d3b39 };
} // namespace

// Asked for from the start at the right resolution, so a window that opens at 200 % never has
// the 1x pictures decoded for nothing.
EditorPanel::EditorPanel (float scale)
    : demand (scale > 1.0f)
    , background (PictureStore::Id::background)
{
    setInterceptsMouseClicks (false, true);
    setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
    // When the window gains the focus the panel takes it rather than a control, since no click
    // gives a control the keys; Tab then starts the walk through the controls.
    setWantsKeyboardFocus (true);
    setOpaque (true);
    setScale (scale);
    PictureStore::getInstance()->addChangeListener (this);
}

EditorPanel::~EditorPanel()
{
    if (auto* store = PictureStore::getInstanceWithoutCreating())
        store->removeChangeListener (this);
}

void EditorPanel::setScale (float scale)
{
    setTransform (juce::AffineTransform::scale (scale));
    demand.setSharp (scale > 1.0f);
}

void EditorPanel::paint (juce::Graphics& g)
{
    // The paint knows what the window's scale cannot: a host or a screen that scales it too.
    demand.setSharp (Picture::drawsSharp (g));

    // The panel is filled only while no picture is decoded: the background has no alpha and covers it.
    if (! background.drawFrame (g, { zp44::layout::editorWidth, zp44::layout::editorHeight }, 0, 1))
        g.fillAll (waitingColour);
}

void EditorPanel::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // Children lie within the panel, so they are painted again too, with the pictures just decoded.
    repaint();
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
