#include "BinaryData.h"
#include "EditorFixture.h"
#include "PictureFrames.h"

namespace
{
using PictureStoreTest = EditorFixture;

PictureStore& store()
{
    return *PictureStore::getInstance();
}

size_t bytesOf (const juce::Image& image)
{
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    return (size_t) pixels.lineStride * (size_t) pixels.height;
}

/** What one decoded frame of a 2x picture takes; every frame of a strip is of one size. */
size_t sharpFrameBytes (const char* data, int size)
{
    return bytesOf (PictureFrames (data, (size_t) size).decode (0));
}

void paintWhole (juce::Component& window)
{
    window.createComponentSnapshot (window.getLocalBounds(), true, 1.0f);
}
} // namespace

TEST_F (PictureStoreTest, AWindowAtTwoHundredPercentHoldsTheFramesItDrawsAndLetsThemGoAtOneHundred)
{
    auto& window = open();
    EXPECT_EQ (store().getSharpBytes(), 0u) << "a window at 100 % holding the 1x pictures";

    const auto decoded = store().getDecodeCounts().elsewhere;
    window.setWindowScale (200);
    paintWhole (window);
    ASSERT_TRUE (store().waitUntilHeld (true, zp44test::decodeTimeoutMs));

    // One frame of each strip the window shows and the background, then nothing of the 1x pictures.
    const auto drawn = sharpFrameBytes (BinaryData::background2x_frames, BinaryData::background2x_framesSize)
                       + sharpFrameBytes (BinaryData::amount2x_frames, BinaryData::amount2x_framesSize)
                       + sharpFrameBytes (BinaryData::lp2x_frames, BinaryData::lp2x_framesSize)
                       + sharpFrameBytes (BinaryData::mix2x_frames, BinaryData::mix2x_framesSize)
                       + sharpFrameBytes (BinaryData::vu2x_frames, BinaryData::vu2x_framesSize)
                       + sharpFrameBytes (BinaryData::switch2x_frames, BinaryData::switch2x_framesSize);
    EXPECT_EQ (store().getSharpBytes(), drawn);
    EXPECT_EQ (store().getDecodeCounts().elsewhere - decoded, 6);
    EXPECT_FALSE (store().holds (false));

    // Opened, the about panel adds its own picture only.
    access->about().setVisible (true);
    paintWhole (window);
    ASSERT_TRUE (store().waitUntilHeld (true, zp44test::decodeTimeoutMs));
    EXPECT_EQ (store().getSharpBytes(), drawn + sharpFrameBytes (BinaryData::info2x_frames, BinaryData::info2x_framesSize));

    window.setWindowScale (100);
    paintWhole (window);
    ASSERT_TRUE (store().waitUntilHeld (false, zp44test::decodeTimeoutMs));
    EXPECT_EQ (store().getSharpBytes(), 0u);
    EXPECT_FALSE (store().holds (true));
}

TEST (PictureStore, TheSharpFramesStayWithinTheirBoundLettingTheLongestUndrawnGo)
{
    const PictureDemand sharp (true);
    const auto lpFrame = 5;

    // A knob turned through its whole range while another stays where it is.
    for (int k = 0; k < 128; ++k)
    {
        SCOPED_TRACE (k);
        store().find (PictureStore::Id::amount, true, k, 128);
        ASSERT_TRUE (store().waitUntilHeld (true, zp44test::decodeTimeoutMs));
        store().find (PictureStore::Id::lp, true, lpFrame, 128);
        ASSERT_TRUE (store().waitUntilHeld (true, zp44test::decodeTimeoutMs));
        EXPECT_LE (store().getSharpBytes(), PictureStore::sharpBytesLimit);
    }

    EXPECT_TRUE (store().find (PictureStore::Id::lp, true, lpFrame, 128).exact);
    EXPECT_TRUE (store().find (PictureStore::Id::amount, true, 127, 128).exact);

    // The first frames went, and stand in for themselves by the nearest held, the frame of the
    // same size in the same place.
    const auto standIn = store().find (PictureStore::Id::amount, true, 0, 128);
    EXPECT_FALSE (standIn.exact);
    EXPECT_EQ (standIn.area, store().find (PictureStore::Id::amount, true, 127, 128).area);
    ASSERT_TRUE (store().waitUntilHeld (true, zp44test::decodeTimeoutMs));
}
