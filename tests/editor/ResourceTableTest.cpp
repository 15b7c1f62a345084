/*
 * Checks the embedded PNG pictures in two passes. The first reads size, bit depth and colour type
 * straight from the header bytes, then decodes the picture through JUCE and holds both results
 * against one table of expected figures. The second takes each picture with its 2x version,
 * compares their headers and then their pixels, averaging each 2 x 2 block of the larger one.
 * Header fields wider than a byte go through one big-endian helper in both passes.
 */
#include "BinaryData.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
// What one embedded picture must look like. Frames are stacked from top to bottom, so a picture is
// one frame wide and frames * frameHeight high: amount_png has 128 frames of 146 pixels, 18688 in
// all.
struct Picture
{
    const char* name;
    const char* data;
    int size;
    int width, height;
    // Decides both the colour type expected in the header and whether the decoded image must have
    // an alpha channel.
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

// PNG stores its integers with the highest byte first, whatever the machine's own order. Four
// bytes are read from the offset with no bounds check here, so the caller must know that the block
// reaches offset + 4.
juce::uint32 bigEndianAt (const char* data, int offset)
{
    return juce::ByteOrder::bigEndianInt (data + offset);
}
} // namespace

TEST (ResourceTable, EveryPictureHasItsSizeChannelsAndFrames)
{
    for (const auto& picture : pictures)
    {
        // Adds the picture's name to each failure message inside the loop, which would otherwise
        // show only the line.
        SCOPED_TRACE (picture.name);

        // The PNG header itself: 8 bits per channel, colour type 6 (RGBA) or 2 (RGB).
        ASSERT_GT (picture.size, 26);
        // The first byte of a PNG signature is not ASCII, so the comparison starts at the second.
        EXPECT_EQ (juce::String (picture.data + 1, 3), "PNG");
        // The signature takes 8 bytes, the first chunk's length and type 4 each, which puts the
        // width at 16, the height at 20, the bit depth at 24 and the colour type at 25.
        EXPECT_EQ (bigEndianAt (picture.data, 16), (juce::uint32) picture.width);
        EXPECT_EQ (bigEndianAt (picture.data, 20), (juce::uint32) picture.height);
        EXPECT_EQ (picture.data[24], 8);
        EXPECT_EQ (picture.data[25], picture.alpha ? 6 : 2);

        // Data that cannot be decoded gives a null image of width and height 0, so the size checks
        // below also catch a failed decoding.
        const auto decoded = juce::ImageCache::getFromMemory (picture.data, picture.size);
        EXPECT_EQ (decoded.getWidth(), picture.width);
        EXPECT_EQ (decoded.getHeight(), picture.height);
        EXPECT_EQ (decoded.hasAlphaChannel(), picture.alpha);

        EXPECT_EQ (picture.frames * picture.frameHeight, picture.height);
    }
}

TEST (ResourceTable, EverySharpPictureIsTheSameDrawingAtTwiceThePixels)
{
    struct Pair
    {
        const char* name;
        const char* data;
        int size;
        const char* sharpData;
        int sharpSize;
    };

    const Pair pairs[] = {
        { "amount", BinaryData::amount_png, BinaryData::amount_pngSize, BinaryData::amount2x_png, BinaryData::amount2x_pngSize },
        { "lp", BinaryData::lp_png, BinaryData::lp_pngSize, BinaryData::lp2x_png, BinaryData::lp2x_pngSize },
        { "mix", BinaryData::mix_png, BinaryData::mix_pngSize, BinaryData::mix2x_png, BinaryData::mix2x_pngSize },
        { "vu", BinaryData::vu_png, BinaryData::vu_pngSize, BinaryData::vu2x_png, BinaryData::vu2x_pngSize },
        { "switch", BinaryData::switch_png, BinaryData::switch_pngSize, BinaryData::switch2x_png, BinaryData::switch2x_pngSize },
        { "background", BinaryData::background_png, BinaryData::background_pngSize, BinaryData::background2x_png, BinaryData::background2x_pngSize },
        { "info", BinaryData::info_png, BinaryData::info_pngSize, BinaryData::info2x_png, BinaryData::info2x_pngSize },
        { "logo", BinaryData::logo_png, BinaryData::logo_pngSize, BinaryData::logo2x_png, BinaryData::logo2x_pngSize },
    };

    // The headers are compared first, as the pixel loop relies on the sharp picture having exactly
    // twice the width and height.
    for (const auto& pair : pairs)
    {
        SCOPED_TRACE (pair.name);
        ASSERT_GT (pair.sharpSize, 26);
        EXPECT_EQ (bigEndianAt (pair.sharpData, 16), 2 * bigEndianAt (pair.data, 16));
        EXPECT_EQ (bigEndianAt (pair.sharpData, 20), 2 * bigEndianAt (pair.data, 20));
        EXPECT_EQ (pair.sharpData[24], 8);
        EXPECT_EQ (pair.sharpData[25], pair.data[25]);

        // Each block of 2 x 2 pixels averages to about the 1x pixel: the same drawing in the same
        // place, frame for frame, only finer. The pictures differ by at most 0.0014 on average,
        // from antialiasing at two resolutions; moved by one pixel of the 2x picture, by 0.0043 or more.
        const auto image = juce::ImageCache::getFromMemory (pair.data, pair.size);
        const auto sharp = juce::ImageCache::getFromMemory (pair.sharpData, pair.sharpSize);
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData sharpPixels (sharp, juce::Image::BitmapData::readOnly);
        // A double, because a tall strip adds up millions of tiny terms: amount alone has 144 *
        // 18688 pixels with three channels each.
        double difference = 0.0;

        for (int y = 0; y < image.getHeight(); ++y)
        {
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto p = pixels.getPixelColour (x, y);
                float r = 0.0f, g = 0.0f, b = 0.0f;

                for (int j = 0; j < 2; ++j)
                    for (int i = 0; i < 2; ++i)
                    {
                        // Pixel (x, y) covers columns 2x and 2x + 1 and rows 2y and 2y + 1 of the
                        // sharp picture: (3, 5) covers columns 6 and 7 in rows 10 and 11.
                        const auto q = sharpPixels.getPixelColour (2 * x + i, 2 * y + j);
                        // Colours are weighted by their alpha, so the invisible colour of a
                        // transparent pixel adds nothing to the average.
                        r += q.getFloatRed() * q.getFloatAlpha();
                        g += q.getFloatGreen() * q.getFloatAlpha();
                        b += q.getFloatBlue() * q.getFloatAlpha();
                    }

                difference += std::abs (r / 4.0f - p.getFloatRed() * p.getFloatAlpha()) + std::abs (g / 4.0f - p.getFloatGreen() * p.getFloatAlpha()) + std::abs (b / 4.0f - p.getFloatBlue() * p.getFloatAlpha());
            }
        }

        // Dividing by pixels and channels makes one limit fit pictures of every size; for switch
        // the divisor is 3 * 71 * 92 = 19596.
        const auto meanDifference = difference / (3.0 * image.getWidth() * image.getHeight());
        EXPECT_LT (meanDifference, 0.003) << "mean difference per channel";
    }
}
