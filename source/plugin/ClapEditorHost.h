#pragma once

#include "ClapEventLoop.h"
#include "ClapInterface.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** The plug-in's window embedded in a CLAP host's window: created with the host's gui create call
    and gone with its destroy. A size the window takes by itself (the scale menu) becomes a resize
    request to the host. The host embeds a holder that the editor fills at the host's scale, so the
    window system's whole pixels never round the editor's own size. Main thread only. */
class ClapEditorHost final : private juce::ComponentListener
{
public:
    /** The platform's window system, the only one the window embeds in. */
    static const char* windowApi();

    ClapEditorHost (juce::AudioProcessor& processor, const clap::Host& host);
    ~ClapEditorHost() override;

    /** False when the host cannot run the window's events or the processor gives no window. */
    bool isUsable() const;

    bool setParent (const clap::Window& window);
    bool setScale (double scale);
    bool getSize (std::uint32_t& width, std::uint32_t& height) const;
    bool setSize (std::uint32_t width, std::uint32_t height);
    bool setVisible (bool shouldBeVisible);

    ClapEventLoop& getEventLoop() { return eventLoop; }

private:
    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;
    void fitHolder();

    juce::AudioProcessor& processor;
    const clap::Host& host;
    const clap::HostGui* hostGui = nullptr;
    ClapEventLoop eventLoop;
    // Before the editor, which leaves it when it goes.
    juce::Component holder;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    double hostScale = 1.0;
    bool askingHost = false;

    JUCE_DECLARE_NON_COPYABLE (ClapEditorHost)
};
