#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A rotary knob for the mouse and the keyboard.

    Mouse: a drag moves it by its drag sensitivity, a tenth as fast while Shift is held; every
    step continues from where the last one left it, so pressing or releasing Shift mid-drag never
    makes it jump. The wheel moves it by 1 % of its range a notch (0.1 % with Ctrl). A double-click
    or an Alt-click resets it to its double-click value. A right-click calls onMenuRequest, and a
    Ctrl-click that does not move calls onEntryRequest.

    Keys: the arrow keys move it by 1 % of its range (0.1 % with Shift), Page Up and Page Down by
    10 %, Home or Delete to its double-click value, Return calls onEntryRequest. Keys with Ctrl, Alt
    or Command are left to the host.

    Every change is wrapped in a drag notification, so its listeners (and through them the host)
    see it as one gesture. onBubbleChange is called whenever the mouse enters or leaves it, a
    button goes down or up on it, or it gains or loses the keyboard focus. */
class Knob final : public juce::Slider
{
public:
    explicit Knob (const juce::String& name);
    ~Knob() override;

    bool keyPressed (const juce::KeyPress& key) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void focusGained (FocusChangeType cause) override;
    void focusLost (FocusChangeType cause) override;

    /** Sets the knob to its double-click value inside one gesture. */
    void reset();

    /** True while a mouse drag moves the knob. */
    bool isBeingDragged() const noexcept { return drag != nullptr; }

    std::function<void()> onMenuRequest;
    std::function<void()> onEntryRequest;
    std::function<void()> onBubbleChange;

private:
    /** The change a key asks for, as a proportion of the range; nullopt for keys the knob leaves alone. */
    static std::optional<double> stepFor (const juce::KeyPress& key);

    void moveTo (double value);
    void startDrag (const juce::MouseEvent& e);
    static void call (const std::function<void()>& callback);

    std::unique_ptr<ScopedDragNotification> drag;
    // The drag's own unsnapped position, so that steps finer than the knob's interval add up.
    double dragValue = 0.0;
    juce::Point<float> lastDragPosition;
    bool entryPending = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Knob)
};
