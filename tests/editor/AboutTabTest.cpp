/*
 * Checks the about panel by finding its link and version line among its children and by comparing
 * its painted background with the embedded picture. The panel is built directly, without an editor
 * or a window, so keys and painting are driven by calling its methods.
 */
#include "aboutTab.h"
#include "BinaryData.h"
#include "DecodedPictures.h"
#include "ImageMatching.h"

#include <gtest/gtest.h>

namespace
{
// Looks at direct children only and returns the first that is a ChildType or derived from it, or
// null.
template <typename ChildType>
ChildType* childOf (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
        if (auto* found = dynamic_cast<ChildType*> (child))
            return found;

    return nullptr;
}
} // namespace

TEST (AboutTab, ShowsThePictureTheVersionAndTheMakersLink)
{
    aboutTab about;
    about.setBounds (0, 0, 167, 92);
    auto* link = childOf<juce::HyperlinkButton> (about);
    auto* version = childOf<juce::TextEditor> (about);
    ASSERT_NE (link, nullptr);
    ASSERT_NE (version, nullptr);

    const juce::URL website (ZP44_MANUFACTURER_WEBSITE);
    EXPECT_EQ (link->getURL().toString (false), website.toString (false));
    EXPECT_EQ (link->getButtonText(), website.getDomain());
    EXPECT_EQ (link->getTooltip(), ZP44_MANUFACTURER_WEBSITE);
    EXPECT_EQ (link->findColour (juce::HyperlinkButton::textColourId), juce::Colour (0xffae523a));
    EXPECT_EQ (link->getBounds(), juce::Rectangle<int> (8, 47, 150, 16));

    EXPECT_EQ (version->getText(), "ZP44 - v1.0.0");
    EXPECT_EQ (version->getName(), "new text editor");
    EXPECT_EQ (version->getBounds(), juce::Rectangle<int> (39, 23, 93, 24));
    EXPECT_TRUE (version->isReadOnly());
    EXPECT_FALSE (version->isMultiLine());
}

TEST (AboutTab, TypingLeavesTheVersionLineAlone)
{
    aboutTab about;
    auto* version = childOf<juce::TextEditor> (about);
    ASSERT_NE (version, nullptr);

    version->keyPressed (juce::KeyPress ('x', 0, 'x'));
    version->keyPressed (juce::KeyPress (juce::KeyPress::backspaceKey));
    EXPECT_EQ (version->getText(), "ZP44 - v1.0.0");
}

TEST (AboutTab, PaintsTheInfoPictureUnderItsChildren)
{
    // Lives to the end of the test, so the demand for the pictures still stands while the panel
    // paints.
    const zp44test::DecodedPictures pictures (false);
    aboutTab about;
    about.setBounds (0, 0, 167, 92);
    // Starts fully transparent, so nothing but the panel's own painting can reach the comparison.
    juce::Image ground (juce::Image::ARGB, 167, 92, true);
    juce::Graphics g (ground);
    // Calling paint directly draws the panel without its children, which would otherwise cover
    // parts of the picture.
    about.paint (g);
    EXPECT_TRUE (zp44test::samePixels (ground, juce::ImageCache::getFromMemory (BinaryData::info_png, BinaryData::info_pngSize)));
}
