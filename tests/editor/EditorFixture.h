#pragma once

#include "DecodedPictures.h"
#include "EditorTestAccess.h"
#include "Zp44PluginProcessor.h"

#include <gtest/gtest.h>

namespace zp44test
{
/** A mouse event for a component, at a point in its own coordinates. */
juce::MouseEvent mouseEventAt (juce::Component& component, juce::Point<float> position, juce::Point<float> downAt, int clicks = 1, juce::ModifierKeys modifiers = {});

/** A click as the window delivers it: to whatever component lies under the point, given in the
    window's coordinates. Returns that component. */
juce::Component* clickWindowAt (juce::Component& window, juce::Point<float> position, juce::ModifierKeys modifiers = {});

/** A click as the window system delivers it, through the window's peer, at a point in the
    window's coordinates; each click a second after the last, so none counts as a double click.
    buttons gives the button (left by default) and any modifier keys held. */
void clickThroughPeer (juce::ComponentPeer& peer, juce::Point<float> position, juce::ModifierKeys buttons = juce::ModifierKeys::leftButtonModifier);

/** Hides JUCE's splash, which fades out over a few seconds, so pictures taken at different moments agree. */
void hideSplash (juce::Component& editor);
} // namespace zp44test

/** A processor whose host listens, and its editor opened on request. */
class EditorFixture : public testing::Test
{
protected:
    EditorFixture();
    ~EditorFixture() override;

    /** Opens a new editor, closing the one before, and waits until the pictures it draws are decoded. */
    Zp44AudioProcessorEditor& open();

    Zp44PluginProcessor processor;
    HostLog host;
    std::unique_ptr<Zp44AudioProcessorEditor> editor;
    std::unique_ptr<Zp44AudioProcessorEditorTestAccess> access;
};

/** The window on the desktop with the keyboard focus, as a host shows it. */
class EditorOnDesktopTest : public EditorFixture
{
protected:
    /** Opens the window on the desktop with no control focused; null where the display gives the
        window no keyboard focus. */
    juce::ComponentPeer* showFocused();

    /** A control's centre in the window's coordinates. */
    juce::Point<float> centreOf (juce::Component& control);

    /** The control that holds the keyboard focus, or null when none does. */
    juce::Component* focusedControl();
};
