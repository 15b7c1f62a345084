#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The logo mark as a button for the keyboard and for screen readers: it lies over the logo that
    the background shows and draws nothing but the focus ring. Mouse clicks pass through it to the
    editor, which toggles the about panel on a click in the logo square; Space, Return and a
    screen reader's press call onClick at once. */
class AboutButton final : public juce::Button
{
public:
    AboutButton();
    ~AboutButton() override;

    bool keyPressed (const juce::KeyPress& key) override;
    void triggerClick() override;

private:
    void paintButton (juce::Graphics& g, bool isMouseOverButton, bool isButtonDown) override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutButton)
};
