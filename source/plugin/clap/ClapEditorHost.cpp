#include "ClapEditorHost.h"

#include <cstring>

const char* ClapEditorHost::windowApi()
{
#if JUCE_WINDOWS
    return clap::win32WindowApi;
#else
    return clap::x11WindowApi;
#endif
}

bool ClapEditorHost::embedsIn (const char* api, bool isFloating)
{
    return ! isFloating && api != nullptr && std::strcmp (api, windowApi()) == 0;
}

ClapEditorHost::ClapEditorHost (juce::AudioProcessor& processor, const clap::Host& host)
    : eventLoop (host)
{
    if (eventLoop.isRunning())
        embedding = std::make_unique<EditorEmbedding> (processor);

    if (! isUsable() || host.getExtension == nullptr)
        return;

    if (const auto* hostGui = static_cast<const clap::HostGui*> (host.getExtension (&host, clap::guiExtension)))
        embedding->onResize = [&host, hostGui] (std::uint32_t width, std::uint32_t height)
        { hostGui->requestResize (&host, width, height); };
}

bool ClapEditorHost::isUsable() const
{
    return embedding != nullptr && embedding->isUsable();
}

bool ClapEditorHost::setParent (const clap::Window& window)
{
    if (! embedsIn (window.api, false))
        return false;

#if JUCE_WINDOWS
    embedding->setParent (window.win32);
#else
    embedding->setParent (reinterpret_cast<void*> (window.x11));
#endif
    return true;
}

bool ClapEditorHost::setScale ([[maybe_unused]] double scale)
{
    // Windows hosts tell the plug-in the monitor's scale; elsewhere the window system does.
#if JUCE_WINDOWS
    return embedding->setScale (scale);
#else
    return false;
#endif
}

bool ClapEditorHost::getSize (std::uint32_t& width, std::uint32_t& height) const
{
    embedding->getSize (width, height);
    return true;
}

bool ClapEditorHost::setSize (std::uint32_t width, std::uint32_t height)
{
    // The window takes only the sizes of its scale menu; the host may only confirm the current one.
    std::uint32_t currentWidth = 0, currentHeight = 0;
    getSize (currentWidth, currentHeight);
    return width == currentWidth && height == currentHeight;
}

bool ClapEditorHost::setVisible (bool shouldBeVisible)
{
    embedding->setVisible (shouldBeVisible);
    return true;
}
