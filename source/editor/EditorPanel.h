#pragma once

#include "Picture.h"
#include "PictureDemand.h"

/** The window's contents in the layout's units (275 x 600, the boxes of EditorLayout.h): the
    background and, as children, every control. The editor scales it as one picture with a
    transform, so nothing placed on it ever multiplies by the scale. It takes no clicks itself;
    those on the bare background reach the editor behind it. It is the focus container whose
    children the keyboard and screen readers walk through; holding the focus itself, it passes Tab
    to the first control and Shift-Tab to the last, and leaves every other key to the host. It asks
    the PictureStore for the pictures its scale draws and repaints as they arrive. */
class EditorPanel final : public juce::Component,
                          private juce::ChangeListener
{
public:
    /** A panel enlarged by scale (1 for the layout's own size); see setScale. */
    explicit EditorPanel (float scale);
    ~EditorPanel() override;

    /** Enlarges the panel by scale and asks for the pictures that scale draws, so that they are
        on their way before the first paint. */
    void setScale (float scale);

    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;

private:
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    PictureDemand demand;
    Picture background;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorPanel)
};
