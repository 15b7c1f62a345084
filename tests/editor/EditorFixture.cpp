#include "EditorFixture.h"

namespace zp44test
{
// The event counts as dragged when position differs from downAt. Press and event share one time,
// so its length is zero.
juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position, juce::Point<float> downAt, int clicks, juce::ModifierKeys modifiers)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, modifiers, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component, now, downAt, now, clicks, position != downAt);
}

juce::Component* clickWindowAt (juce::Component& window, juce::Point<float> position, juce::ModifierKeys modifiers)
{
    auto* target = window.getComponentAt (position);

    if (target != nullptr)
    {
        // Mouse methods expect the target's own coordinates, not the window's.
        const auto local = target->getLocalPoint (&window, position);
        target->mouseDown (mouseEventAt (*target, local, local, 1, modifiers));
        target->mouseUp (mouseEventAt (*target, local, local, 1, modifiers));
    }

    return target;
}

void clickThroughPeer (juce::ComponentPeer& peer, juce::Point<float> position, juce::ModifierKeys buttons)
{
    // Kept between calls, so it runs ahead of the real clock by up to a second a click.
    static juce::int64 time = juce::Time::currentTimeMillis();
    time += 1000;
    const auto mouse = juce::MouseInputSource::InputSourceType::mouse;

    // Events take their keyboard modifiers from the current ones, which the window system sets first.
    juce::ModifierKeys::currentModifiers = buttons;
    peer.handleMouseEvent (mouse, position, buttons, juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
    // Dropping the button while keeping the keys is what makes the second event a release; the
    // keys are let go only after it.
    juce::ModifierKeys::currentModifiers = buttons.withoutMouseButtons();
    peer.handleMouseEvent (mouse, position, buttons.withoutMouseButtons(), juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time + 50);
    juce::ModifierKeys::currentModifiers = {};
}

void hideSplash (juce::Component& editor)
{
    for (auto* child : editor.getChildren())
        if (dynamic_cast<juce::JUCESplashScreen*> (child) != nullptr)
            child->setVisible (false);
}
} // namespace zp44test

EditorFixture::EditorFixture()
{
    processor.addListener (&host);
}

EditorFixture::~EditorFixture()
{
    // Runs from dependent to owner: access refers to the editor and the editor to the processor.
    // The listener goes last, so closing the editor is still heard.
    access = nullptr;
    editor = nullptr;
    processor.removeListener (&host);
}

Zp44AudioProcessorEditor& EditorFixture::open()
{
    access = nullptr;
    editor.reset (dynamic_cast<Zp44AudioProcessorEditor*> (processor.createEditor()));
    editor->setVisible (true);
    access = std::make_unique<Zp44AudioProcessorEditorTestAccess> (*editor);
    zp44test::hideSplash (*editor);

    // A paint asks for the 2x frames the window shows, which a test then finds decoded.
    editor->createComponentSnapshot (editor->getLocalBounds());
    EXPECT_TRUE (PictureStore::getInstance()->waitUntilHeld (editor->getWindowScale() > 100, zp44test::decodeTimeoutMs));
    return *editor;
}

juce::ComponentPeer* EditorOnDesktopTest::showFocused()
{
    auto& window = open();
    window.addToDesktop (0);
    // A trial: a knob takes the focus to learn whether the display grants it, and the answer is
    // kept before the focus is dropped again.
    access->lp().grabKeyboardFocus();
    const auto focused = access->lp().hasKeyboardFocus (false);
    juce::Component::unfocusAllComponents();
    return focused ? window.getPeer() : nullptr;
}

juce::Point<float> EditorOnDesktopTest::centreOf (juce::Component& control)
{
    return editor->getLocalArea (&control, control.getLocalBounds()).getCentre().toFloat();
}

juce::Component* EditorOnDesktopTest::focusedControl()
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    // isParentOf is false for the panel itself, so focus resting on the panel counts as no
    // control.
    return focused != nullptr && access->panel().isParentOf (focused) ? focused : nullptr;
}
