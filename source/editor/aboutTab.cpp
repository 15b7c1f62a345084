#include "aboutTab.h"

#include "EditorLayout.h"

namespace
{
const juce::Colour textColour { 0xffae523a };

juce::Rectangle<int> linkBounds() { return { 8, 47, 150, 16 }; }
juce::Rectangle<int> versionBounds() { return { 39, 23, 93, 24 }; }
} // namespace

aboutTab::aboutTab()
    : infoImage (PictureStore::Id::info)
{
    const juce::String address (ZP44_MANUFACTURER_WEBSITE);
    const juce::URL website (address);

    webLink = std::make_unique<juce::HyperlinkButton> (website.getDomain(), website);
    addAndMakeVisible (*webLink);
    webLink->setTooltip (address);
    webLink->setColour (juce::HyperlinkButton::textColourId, textColour);

    versionText = std::make_unique<juce::TextEditor> ("new text editor");
    addAndMakeVisible (*versionText);
    versionText->setMultiLine (false);
    versionText->setReturnKeyStartsNewLine (false);
    versionText->setReadOnly (true);
    versionText->setScrollbarsShown (false);
    versionText->setCaretVisible (false);
    versionText->setPopupMenuEnabled (false);

    // Everything but the text is transparent, so the line sits straight on the picture; the
    // outlines too, which JUCE's current default look would otherwise draw round the field.
    versionText->setColour (juce::TextEditor::textColourId, textColour);
    versionText->setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00ffffff));
    versionText->setColour (juce::TextEditor::highlightColourId, juce::Colour (0x001111ee));
    versionText->setColour (juce::TextEditor::shadowColourId, juce::Colour (0x00ff0000));
    versionText->setColour (juce::CaretComponent::caretColourId, juce::Colour (0x00000000));
    versionText->setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    versionText->setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    versionText->setText (juce::String (ZP44_PRODUCT_NAME) + " - v" + ZP44_VERSION);

    // Keys belong to the host (Space is its transport): a click on the panel, which would hand the
    // focus to its first child, or on the link or the version line takes none.
    setMouseClickGrabsKeyboardFocus (false);
    webLink->setMouseClickGrabsKeyboardFocus (false);
    versionText->setMouseClickGrabsKeyboardFocus (false);

    setSize (zp44::layout::aboutPanel.w, zp44::layout::aboutPanel.h);
}

aboutTab::~aboutTab() = default;

void aboutTab::paint (juce::Graphics& g)
{
    infoImage.drawFrame (g, { zp44::layout::aboutPanel.w, zp44::layout::aboutPanel.h }, 0, 1);
}

void aboutTab::resized()
{
    webLink->setBounds (linkBounds());
    versionText->setBounds (versionBounds());
}
