#include "BinaryData.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
struct Picture
{
    const char* name;
    const char* data;
    int size;
    int width, height;
    bool alpha;
    int frames;
    int frameHeight;
};

const Picture pictures[] = {
    { "amount_png", BinaryData::amount_png, BinaryData::amount_pngSize, 144, 18688, true, 128, 146 },
    { "lp_png", BinaryData::lp_png, BinaryData::lp_pngSize, 77, 9856, true, 128, 77 },
    { "mix_png", BinaryData::mix_png, BinaryData::mix_pngSize, 78, 9856, true, 128, 77 },
    { "vu_png", BinaryData::vu_png, BinaryData::vu_pngSize, 113, 9984, true, 128, 78 },
    { "switch_png", BinaryData::switch_png, BinaryData::switch_pngSize, 71, 92, true, 2, 46 },
    { "background_png", BinaryData::background_png, BinaryData::background_pngSize, 275, 600, false, 1, 600 },
    { "info_png", BinaryData::info_png, BinaryData::info_pngSize, 167, 92, true, 1, 92 },
    { "logo_png", BinaryData::logo_png, BinaryData::logo_pngSize, 80, 80, true, 1, 80 },
};

juce::uint32 bigEndianAt (const char* data, int offset)
{
    return juce::ByteOrder::bigEndianInt (data + offset);
}
} // namespace

TEST (ResourceTable, EveryPictureHasItsSizeChannelsAndFrames)
{
    for (const auto& picture : pictures)
    {
        SCOPED_TRACE (picture.name);

        // The PNG header itself: 8 bits per channel, colour type 6 (RGBA) or 2 (RGB).
        ASSERT_GT (picture.size, 26);
        EXPECT_EQ (juce::String (picture.data + 1, 3), "PNG");
        EXPECT_EQ (bigEndianAt (picture.data, 16), (juce::uint32) picture.width);
        EXPECT_EQ (bigEndianAt (picture.data, 20), (juce::uint32) picture.height);
        EXPECT_EQ (picture.data[24], 8);
        EXPECT_EQ (picture.data[25], picture.alpha ? 6 : 2);

        const auto decoded = juce::ImageCache::getFromMemory (picture.data, picture.size);
        EXPECT_EQ (decoded.getWidth(), picture.width);
        EXPECT_EQ (decoded.getHeight(), picture.height);
        EXPECT_EQ (decoded.hasAlphaChannel(), picture.alpha);

        EXPECT_EQ (picture.frames * picture.frameHeight, picture.height);
    }
}
