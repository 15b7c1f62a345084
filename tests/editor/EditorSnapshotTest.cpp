/*
 * Renders the whole editor once with known settings and compares pieces of that picture, pixel for
 * pixel, with pictures composed here from the raw background and frame strips. For each control,
 * cut takes its place out of the rendering and expectedControl builds what should be there, both
 * with the size of the same layout box. The rendering is written out as a PNG before the
 * comparisons, so it can be looked at when one of them fails.
 */
#include "BinaryData.h"
#include "EditorLayout.h"
#include "EditorSnapshot.h"
#include "ImageMatching.h"

#include <gtest/gtest.h>

namespace
{
juce::Image strip (const char* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}

/** The background with one frame of a strip laid over a control's place, cut to that place. */
juce::Image expectedControl (zp44::layout::Box box, const juce::Image& frames, int frame)
{
    juce::Image picture (juce::Image::ARGB, box.w, box.h, true);
    juce::Graphics g (picture);
    // The negative offset brings the box's top left corner to 0, 0, so just the background under
    // the control lands in the picture.
    g.drawImageAt (strip (BinaryData::background_png, BinaryData::background_pngSize), -box.x, -box.y);
    // Frames are stacked from the top, each as high as the box: frame 1 of the switch starts at
    // row box.h.
    g.drawImage (frames, 0, 0, box.w, box.h, 0, frame * box.h, box.w, box.h);
    return picture;
}

juce::Image cut (const juce::Image& window, zp44::layout::Box box)
{
    juce::Image picture (juce::Image::ARGB, box.w, box.h, true);
    juce::Graphics g (picture);
    g.drawImageAt (window, -box.x, -box.y);
    return picture;
}
} // namespace

TEST (EditorSnapshot, ShowsEveryControlInItsStateWithTheAboutPanelOpen)
{
    SnapshotSettings settings;
    settings.amount = 0.25f;
    settings.lowPass = 0.7f;
    settings.mix = 0.8f;
    settings.meterDb = -0.3f;
    settings.meterFollowsOutput = true;
    settings.aboutOpen = true;

    const auto window = renderEditorSnapshot (settings);
    ASSERT_EQ (window.getBounds(), juce::Rectangle<int> (0, 0, 275, 600));

    const auto folder = juce::File (ZP44_TEST_OUTPUT_DIR);
    ASSERT_TRUE (folder.createDirectory());
    const auto file = folder.getChildFile ("editor-about-open.png");
    // FileOutputStream appends to an existing file, so a picture left by an earlier run has to go
    // first.
    file.deleteFile();
    juce::FileOutputStream stream (file);
    ASSERT_TRUE (stream.openedOk());
    EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (window, stream));

    // Each control shows the frame of its value over the background: 0.25 -> frame 32, 0.7 -> 89, 0.8 -> 102.
    const auto amount = strip (BinaryData::amount_png, BinaryData::amount_pngSize);
    const auto lp = strip (BinaryData::lp_png, BinaryData::lp_pngSize);
    const auto mix = strip (BinaryData::mix_png, BinaryData::mix_pngSize);
    const auto meterSwitch = strip (BinaryData::switch_png, BinaryData::switch_pngSize);
    // The last frame is 127, so the frame is the value times 127, rounded: 0.25 gives 31.75 and so
    // 32, 0.7 gives 88.9 and so 89.
    EXPECT_TRUE (zp44test::samePixels (cut (window, zp44::layout::amountKnob), expectedControl (zp44::layout::amountKnob, amount, 32)));
    EXPECT_TRUE (zp44test::samePixels (cut (window, zp44::layout::lpKnob), expectedControl (zp44::layout::lpKnob, lp, 89)));
    EXPECT_TRUE (zp44test::samePixels (cut (window, zp44::layout::mixKnob), expectedControl (zp44::layout::mixKnob, mix, 102)));
    EXPECT_TRUE (zp44test::samePixels (cut (window, zp44::layout::meterSwitch), expectedControl (zp44::layout::meterSwitch, meterSwitch, 1)));

    // The open panel hides the meter.
    EXPECT_FALSE (zp44test::samePixels (cut (window, zp44::layout::aboutPanel), cut (strip (BinaryData::background_png, BinaryData::background_pngSize), zp44::layout::aboutPanel)));
}
