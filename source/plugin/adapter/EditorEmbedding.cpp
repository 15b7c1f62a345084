#include "EditorEmbedding.h"

#include <cmath>

EditorEmbedding::EditorEmbedding (juce::AudioProcessor& processorToShow)
    : processor (processorToShow), editor (processor.createEditorIfNeeded())
{
    if (editor == nullptr)
        return;

    holder.addAndMakeVisible (*editor);
    fitHolder();
    editor->addComponentListener (this);
}

EditorEmbedding::~EditorEmbedding()
{
    if (editor == nullptr)
        return;

    editor->removeComponentListener (this);
    // As every wrapper does: the processor forgets its window before the window goes.
    processor.editorBeingDeleted (editor.get());
}

bool EditorEmbedding::isUsable() const
{
    return editor != nullptr;
}

void EditorEmbedding::setParent (void* nativeWindow)
{
    holder.addToDesktop (0, nativeWindow);
    holder.setVisible (true);
}

bool EditorEmbedding::setScale (double scale)
{
    if (! std::isfinite (scale) || scale <= 0.0)
        return false;

    hostScale = scale;
    editor->setScaleFactor ((float) scale);
    fitHolder();
    return true;
}

void EditorEmbedding::getSize (std::uint32_t& width, std::uint32_t& height) const
{
    width = (std::uint32_t) holder.getWidth();
    height = (std::uint32_t) holder.getHeight();
}

void* EditorEmbedding::getNativeWindow() const
{
    return holder.getWindowHandle();
}

void EditorEmbedding::setVisible (bool shouldBeVisible)
{
    holder.setVisible (shouldBeVisible);
}

void EditorEmbedding::componentMovedOrResized (juce::Component&, bool, bool wasResized)
{
    if (! wasResized)
        return;

    fitHolder();

    if (onResize == nullptr || resizing)
        return;

    std::uint32_t width = 0, height = 0;
    getSize (width, height);
    const juce::ScopedValueSetter<bool> inside (resizing, true);
    onResize (width, height);
}

void EditorEmbedding::fitHolder()
{
    // Rounded down, as the editor's own sizes are, so the editor covers every pixel of the window.
    holder.setSize ((int) (editor->getWidth() * hostScale), (int) (editor->getHeight() * hostScale));
}
