#include "BinaryData.h"
#include "EditorFixture.h"
#include "EditorLayout.h"
#include "EditorSnapshot.h"
#include "ImageMatching.h"
#include "PictureFrames.h"

namespace
{
using EditorScaleTest = EditorFixture;
using zp44test::clickWindowAt;

// Enough for the logo, whose clicks land on the window itself and not on a control with a hit area
// of its own.
const juce::Point<float> halfPixel { 0.5f, 0.5f };

// JUCE rounds a point to whole units of the component before it tests a hit, which moves each hit
// area by up to half a unit; a pixel and a half clears that at every scale.
const juce::Point<float> hitMargin { 1.5f, 1.5f };

// Converts to float before scaling, so fractions survive: an edge at 10 lies at 12.5 at 125 %.
juce::Rectangle<float> scaledBox (zp44::layout::Box box, float scale)
{
    return juce::Rectangle<int> (box.x, box.y, box.w, box.h).toFloat() * scale;
}

juce::Image sharpFrame (const char* data, int size, int frame)
{
    return PictureFrames (data, (size_t) size).decode (frame);
}

/** Frame `frame` of a 2x strip laid 1:1 over a control's doubled box. */
void layFrame (juce::Graphics& g, zp44::layout::Box box, const char* data, int size, int frame)
{
    g.drawImageAt (sharpFrame (data, size, frame), box.x * 2, box.y * 2);
}
} // namespace

TEST_F (EditorScaleTest, EveryScaleSizesTheWindowAndPutsEveryHitAreaOnItsScaledBox)
{
    auto& window = open();

    struct Size
    {
        // At 125 % the 275 by 600 panel would be 343.75 wide, so 343 is expected; at 175 %, 481.25
        // gives 481.
        int percent, width, height;
    };

    // Sizes are rounded down, so the scaled panel covers every pixel of the window.
    const Size sizes[] = { { 100, 275, 600 }, { 125, 343, 750 }, { 150, 412, 900 }, { 175, 481, 1050 }, { 200, 550, 1200 } };

    for (const auto& size : sizes)
    {
        SCOPED_TRACE (size.percent);
        window.setWindowScale (size.percent);
        EXPECT_EQ (window.getWindowScale(), size.percent);
        EXPECT_EQ (window.getLocalBounds(), juce::Rectangle<int> (size.width, size.height));
        const auto scale = (float) size.percent / 100.0f;

        const std::pair<juce::Component*, zp44::layout::Box> controls[] = {
            { &access->amount(), zp44::layout::amountKnob },
            { &access->lp(), zp44::layout::lpKnob },
            { &access->mix(), zp44::layout::mixKnob },
            { &access->meterSwitch(), zp44::layout::meterSwitch },
        };

        // Just inside each corner of the scaled box hits the control, just outside misses it.
        for (const auto& [control, box] : controls)
        {
            SCOPED_TRACE (control->getName());
            const auto area = scaledBox (box, scale);
            // getComponentAt gives the topmost component at the point, so nothing else may cover
            // the control there.
            EXPECT_EQ (window.getComponentAt (area.getTopLeft() + hitMargin), control);
            EXPECT_EQ (window.getComponentAt (area.getBottomRight() - hitMargin), control);
            EXPECT_NE (window.getComponentAt (area.getTopLeft() - hitMargin), control);
            EXPECT_NE (window.getComponentAt (area.getBottomRight() + hitMargin), control);
        }

        // The meter lets clicks through to the bare panel.
        EXPECT_EQ (window.getComponentAt (scaledBox (zp44::layout::meter, scale).getCentre()), &window);

        const auto logo = scaledBox (zp44::layout::logoMark, scale);
        // The order matters, as each click starts from what the one before left. The logo opens
        // the about view, and a click on or off the logo closes it again. The last two points lie
        // just above and just below the logo's bottom edge. The list ends with the view hidden,
        // which is how the next scale expects to find it.
        const std::pair<juce::Point<float>, bool> clicks[] = {
            { logo.getTopLeft() + halfPixel, true },
            { logo.getBottomRight() - halfPixel, false },
            { logo.getBottomRight() - halfPixel, true },
            { logo.getTopLeft() - halfPixel, false },
            { logo.getBottomLeft() + halfPixel.withY (-0.5f), true },
            { logo.getBottomLeft() + halfPixel, false },
        };

        for (const auto& [at, visibleAfter] : clicks)
        {
            // Even while the about view is open, the window itself has to receive the click.
            EXPECT_EQ (clickWindowAt (window, at), &window) << at.toString();
            EXPECT_EQ (access->about().isVisible(), visibleAfter) << "after a click at " << at.toString();
        }
    }
}

TEST_F (EditorScaleTest, TheBubbleGrowsWithTheWindowAndKeepsItsPlaceAboveTheKnob)
{
    auto& window = open();
    auto& bubble = access->bubble();

    const auto bubbleAt = [&] (int percent)
    {
        window.setWindowScale (percent);
        // Switches between 0.5 and 0.6 so that each call really changes the value. The synchronous
        // notification reaches the listeners before the bubble is checked.
        access->amount().setValue (access->amount().getValue() == 0.5 ? 0.6 : 0.5, juce::sendNotificationSync);
        EXPECT_TRUE (bubble.isVisible());
        // Converted from the panel's units to the window's, since the scale shows only in the
        // latter.
        return window.getLocalArea (&access->panel(), bubble.getBounds().toFloat());
    };

    const auto normal = bubbleAt (100);
    const auto doubled = bubbleAt (200);
    EXPECT_GT (normal.getWidth(), 0.0f);
    // The two calls leave the knob at different values, so this also requires that the bubble's
    // bounds do not depend on the value.
    EXPECT_EQ (doubled, normal * 2.0f);
    // At 100 % window units equal layout units, so the knob's box needs no scaling here.
    EXPECT_LT (normal.getCentreY(), (float) zp44::layout::amountKnob.y);
}

TEST_F (EditorScaleTest, ScaleMenuOffersEveryScaleOnTheBarePanel)
{
    auto& window = open();
    const auto rightButton = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);

    juce::StringArray items;
    // Stays 0, which is no item's ID, if nothing is ticked.
    int ticked = 0;

    const auto menu = access->scaleMenu();

    for (juce::PopupMenu::MenuItemIterator item (menu); item.next();)
    {
        if (item.getItem().isSectionHeader)
            continue;

        // Joins ID and text, so the expected "150 150 %" also pins each item's ID to its
        // percentage.
        items.add (juce::String (item.getItem().itemID) + " " + item.getItem().text);
        ticked = item.getItem().isTicked ? item.getItem().itemID : ticked;
    }

    EXPECT_EQ (items.joinIntoString (", "), "100 100 %, 125 125 %, 150 150 %, 175 175 %, 200 200 %");
    EXPECT_EQ (ticked, 100);

    window.addToDesktop (0);
    EXPECT_EQ (clickWindowAt (window, { 20.0f, 200.0f }, rightButton), &window);
    // The result is the proof that the right click opened a menu.
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
    window.removeFromDesktop();
}

TEST_F (EditorScaleTest, ChosenScaleSurvivesReopeningAndANewProcessButNotTheHostState)
{
    // A scale left in the file would make the first window open at something other than 100 %.
    UserSettings::getFile().deleteFile();
    juce::MemoryBlock stateBefore, stateAfter;
    processor.getStateInformation (stateBefore);

    EXPECT_EQ (open().getWindowScale(), 100);
    access->chooseWindowScale (150);
    EXPECT_EQ (editor->getLocalBounds(), juce::Rectangle<int> (412, 900));
    EXPECT_TRUE (UserSettings::getFile().existsAsFile());

    auto& reopened = open();
    EXPECT_EQ (reopened.getWindowScale(), 150);
    EXPECT_EQ (reopened.getLocalBounds(), juce::Rectangle<int> (412, 900));

    // The scale belongs to the user's settings, so changing it must leave the state the host saves
    // the same byte for byte.
    processor.getStateInformation (stateAfter);
    EXPECT_EQ (stateAfter, stateBefore);

    // This program again, as a new process in the same home folder, opens its window at 150 %.
    juce::ChildProcess child;
    const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();
    ASSERT_TRUE (child.start (juce::StringArray (self, "--gtest_also_run_disabled_tests", "--gtest_filter=EditorScaleInNewProcess.*")));
    // Reads until the child has ended. Its test asserts nothing about the scale, so the printed
    // line is what proves it. The settings file has to stay in place until then and is deleted
    // only afterwards.
    const auto output = child.readAllProcessOutput();
    EXPECT_TRUE (output.contains ("opened at 150 %")) << output;
    EXPECT_EQ (child.getExitCode(), 0u);
    UserSettings::getFile().deleteFile();
}

// Run only by the test above, in a process of its own.
TEST (EditorScaleInNewProcess, DISABLED_ReportsTheScaleItOpensAt)
{
    Zp44PluginProcessor processor;
    // Declared after the processor, so the editor is destroyed first.
    const std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    std::cout << "opened at " << dynamic_cast<Zp44AudioProcessorEditor&> (*editor).getWindowScale() << " %" << std::endl;
}

TEST_F (EditorScaleTest, AnUnreadableSettingsFileOpensAtOneHundredPercent)
{
    // A number that is not an offered scale, a value that is no number, text that is not XML, and
    // an empty file.
    const char* const contents[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><PROPERTIES><VALUE name=\"windowScale\" val=\"300\"/></PROPERTIES>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><PROPERTIES><VALUE name=\"windowScale\" val=\"big\"/></PROPERTIES>",
        "not a settings file",
        "",
    };

    for (const auto* text : contents)
    {
        SCOPED_TRACE (text);
        // The folder may not exist yet, and the file has to be written before open() for the new
        // window to meet it.
        ASSERT_TRUE (UserSettings::getFile().getParentDirectory().createDirectory());
        ASSERT_TRUE (UserSettings::getFile().replaceWithText (text));
        EXPECT_EQ (open().getWindowScale(), 100);
        EXPECT_EQ (editor->getLocalBounds(), juce::Rectangle<int> (275, 600));
    }

    UserSettings::getFile().deleteFile();
}

TEST (EditorSnapshotScaled, TwoHundredPercentIsTheSharpPicturesPixelForPixel)
{
    SnapshotSettings settings;
    settings.amount = 0.25f;
    settings.lowPass = 0.7f;
    settings.mix = 0.8f;
    settings.meterDb = 0.0f;
    settings.meterFollowsOutput = true;
    settings.windowScale = 200;

    const auto window = renderEditorSnapshot (settings);
    ASSERT_EQ (window.getBounds(), juce::Rectangle<int> (0, 0, 550, 1200));

    // The panel as it is where nothing moves, each control at the frame its value chooses:
    // 0.25 -> frame 32, 0.7 -> 89, 0.8 -> 102, 0 dB -> 93, the switch on.
    juce::Image expected (juce::Image::ARGB, 550, 1200, true);
    {
        juce::Graphics g (expected);
        g.drawImageAt (sharpFrame (BinaryData::background2x_frames, BinaryData::background2x_framesSize, 0), 0, 0);
        layFrame (g, zp44::layout::amountKnob, BinaryData::amount2x_frames, BinaryData::amount2x_framesSize, 32);
        layFrame (g, zp44::layout::lpKnob, BinaryData::lp2x_frames, BinaryData::lp2x_framesSize, 89);
        layFrame (g, zp44::layout::mixKnob, BinaryData::mix2x_frames, BinaryData::mix2x_framesSize, 102);
        layFrame (g, zp44::layout::meter, BinaryData::vu2x_frames, BinaryData::vu2x_framesSize, 93);
        layFrame (g, zp44::layout::meterSwitch, BinaryData::switch2x_frames, BinaryData::switch2x_framesSize, 1);
    }

    EXPECT_TRUE (zp44test::samePixels (window, expected));
}

TEST (EditorSnapshotScaled, OneHundredPercentIsTheWindowAsItWas)
{
    // The reference is the picture in the docs folder, so a deliberate change to the look of the
    // default window needs a new picture there.
    const auto before = juce::ImageFileFormat::loadFrom (juce::File (ZP44_DOCS_DIR).getChildFile ("zp44-window.png"));
    ASSERT_TRUE (before.isValid());
    // Converted because a PNG may load in another pixel format than the ARGB wanted here.
    EXPECT_TRUE (zp44test::samePixels (renderEditorSnapshot ({}), before.convertedToFormat (juce::Image::ARGB)));
}
