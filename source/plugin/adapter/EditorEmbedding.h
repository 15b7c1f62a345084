#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>
#include <functional>
#include <memory>

/** The processor's window inside a host's window: the host's window takes a holder as its child,
    and the editor fills the holder at the host's scale, so the window system's whole pixels never
    round the editor's own size. A size the editor takes by itself (its scale menu) goes to
    onResize, which may ask the host to follow. Main thread only. */
class EditorEmbedding final : private juce::ComponentListener
{
public:
    explicit EditorEmbedding (juce::AudioProcessor& processor);
    ~EditorEmbedding() override;

    /** False when the processor gives no window. */
    bool isUsable() const;

    /** Puts the holder into the host's window: a native handle of the platform's window system. */
    void setParent (void* nativeWindow);

    /** False for a scale that is not a finite positive number. */
    bool setScale (double scale);

    void getSize (std::uint32_t& width, std::uint32_t& height) const;

    /** The window system's handle of the window the editor fills, once it has a parent. */
    void* getNativeWindow() const;
    void setVisible (bool shouldBeVisible);

    /** Called with the new size when the editor resizes itself; not again from inside itself, as
        the host may resize its window, and with it ours, inside the call. */
    std::function<void (std::uint32_t width, std::uint32_t height)> onResize;

private:
    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;
    void fitHolder();

    juce::AudioProcessor& processor;
    // Before the editor, which leaves it when it goes.
    juce::Component holder;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    double hostScale = 1.0;
    bool resizing = false;

    JUCE_DECLARE_NON_COPYABLE (EditorEmbedding)
};
