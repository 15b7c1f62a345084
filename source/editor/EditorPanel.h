#pragma once

#include "Picture.h"

/** The window's contents in the layout's units (275 x 600, the boxes of EditorLayout.h): the
    background and, as children, every control. The editor scales it as one picture with a
    transform, so nothing placed on it ever multiplies by the scale. It takes no clicks itself;
    those on the bare background reach the editor behind it. It is the focus container whose
    children the keyboard and screen readers walk through; holding the focus itself, it passes Tab
    to the first control and Shift-Tab to the last, and leaves every other key to the host. */
class EditorPanel final : public juce::Component
{
public:
    EditorPanel();
    ~EditorPanel() override;

    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;

private:
    Picture background;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorPanel)
};
