#include "ClapEditorHost.h"

#include <cmath>
#include <cstring>

const char* ClapEditorHost::windowApi()
{
#if JUCE_WINDOWS
    return clap::win32WindowApi;
#else
    return clap::x11WindowApi;
#endif
}

ClapEditorHost::ClapEditorHost (juce::AudioProcessor& processorToShow, const clap::Host& hostToUse)
    : processor (processorToShow), host (hostToUse), eventLoop (hostToUse)
{
    if (host.getExtension != nullptr)
        hostGui = static_cast<const clap::HostGui*> (host.getExtension (&host, clap::guiExtension));

    if (eventLoop.isRunning())
        editor.reset (processor.createEditorIfNeeded());

    if (editor == nullptr)
        return;

    holder.addAndMakeVisible (*editor);
    fitHolder();
    editor->addComponentListener (this);
}

ClapEditorHost::~ClapEditorHost()
{
    if (editor == nullptr)
        return;

    editor->removeComponentListener (this);
    // As every wrapper does: the processor forgets its window before the window goes.
    processor.editorBeingDeleted (editor.get());
}

bool ClapEditorHost::isUsable() const
{
    return editor != nullptr;
}

bool ClapEditorHost::setParent (const clap::Window& window)
{
    if (window.api == nullptr || std::strcmp (window.api, windowApi()) != 0)
        return false;

#if JUCE_WINDOWS
    holder.addToDesktop (0, window.win32);
#else
    holder.addToDesktop (0, reinterpret_cast<void*> (window.x11));
#endif
    holder.setVisible (true);
    return true;
}

bool ClapEditorHost::setScale (double scale)
{
#if JUCE_WINDOWS
    // Windows hosts tell the plug-in the monitor's scale; elsewhere the window system does.
    if (! std::isfinite (scale) || scale <= 0.0)
        return false;

    hostScale = scale;
    editor->setScaleFactor ((float) scale);
    fitHolder();
    return true;
#else
    juce::ignoreUnused (scale);
    return false;
#endif
}

bool ClapEditorHost::getSize (std::uint32_t& width, std::uint32_t& height) const
{
    width = (std::uint32_t) holder.getWidth();
    height = (std::uint32_t) holder.getHeight();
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
    holder.setVisible (shouldBeVisible);
    return true;
}

void ClapEditorHost::componentMovedOrResized (juce::Component&, bool, bool wasResized)
{
    if (! wasResized)
        return;

    fitHolder();

    if (hostGui == nullptr || askingHost)
        return;

    std::uint32_t width = 0, height = 0;
    getSize (width, height);
    // The host may resize its window, and with it ours, inside the request.
    const juce::ScopedValueSetter<bool> asking (askingHost, true);
    hostGui->requestResize (&host, width, height);
}

void ClapEditorHost::fitHolder()
{
    // Rounded down, as the editor's own sizes are, so the editor covers every pixel of the window.
    holder.setSize ((int) (editor->getWidth() * hostScale), (int) (editor->getHeight() * hostScale));
}
