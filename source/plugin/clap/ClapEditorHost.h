#pragma once

#include "ClapEventLoop.h"
#include "ClapInterface.h"
#include "EditorEmbedding.h"

#include <memory>

/** The plug-in's window embedded in a CLAP host's window: created with the host's gui create call
    and gone with its destroy. A size the window takes by itself (the scale menu) becomes a resize
    request to the host. Main thread only. */
class ClapEditorHost final
{
public:
    /** The platform's window system, the only one the window embeds in. */
    static const char* windowApi();

    /** Whether a host's window of this api, floating or not, is one the window embeds in. */
    static bool embedsIn (const char* api, bool isFloating);

    ClapEditorHost (juce::AudioProcessor& processor, const clap::Host& host);

    /** False when the host cannot run the window's events or the processor gives no window. */
    bool isUsable() const;

    bool setParent (const clap::Window& window);
    bool setScale (double scale);
    bool getSize (std::uint32_t& width, std::uint32_t& height) const;
    bool setSize (std::uint32_t width, std::uint32_t height);
    bool setVisible (bool shouldBeVisible);

    ClapEventLoop& getEventLoop() { return eventLoop; }

private:
    ClapEventLoop eventLoop;
    // Only while the event loop runs: JUCE's window needs its events.
    std::unique_ptr<EditorEmbedding> embedding;

    JUCE_DECLARE_NON_COPYABLE (ClapEditorHost)
};
