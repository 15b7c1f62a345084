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
