#include "BinaryData.h"
#include "PictureFrames.h"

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

juce::uint32 bigEndianAt (const char* data, int offset)
{
    return juce::ByteOrder::bigEndianInt (data + offset);
}

/** A 2x picture's frames, each decoded on its own, stacked top to bottom as its 1x strip is;
    a null image unless it has exactly frameCount frames of one size. */
juce::Image stackedFrames (const char* data, int size, int frameCount)
{
    const PictureFrames frames (data, (size_t) size);
    const auto first = frames.decode (0);

    if (frames.getNumFrames() != frameCount || first.isNull())
        return {};

    juce::Image strip (first.getFormat(), first.getWidth(), first.getHeight() * frameCount, true);
    juce::Graphics g (strip);

    for (int k = 0; k < frameCount; ++k)
    {
        const auto frame = frames.decode (k);

        if (frame.getBounds() != first.getBounds())
            return {};

        g.drawImageAt (frame, 0, k * first.getHeight());
    }

    return strip;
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
        juce::Image sharp;
    };

    const Pair pairs[] = {
        { "amount", BinaryData::amount_png, BinaryData::amount_pngSize, stackedFrames (BinaryData::amount2x_frames, BinaryData::amount2x_framesSize, 128) },
        { "lp", BinaryData::lp_png, BinaryData::lp_pngSize, stackedFrames (BinaryData::lp2x_frames, BinaryData::lp2x_framesSize, 128) },
        { "mix", BinaryData::mix_png, BinaryData::mix_pngSize, stackedFrames (BinaryData::mix2x_frames, BinaryData::mix2x_framesSize, 128) },
        { "vu", BinaryData::vu_png, BinaryData::vu_pngSize, stackedFrames (BinaryData::vu2x_frames, BinaryData::vu2x_framesSize, 128) },
        { "switch", BinaryData::switch_png, BinaryData::switch_pngSize, stackedFrames (BinaryData::switch2x_frames, BinaryData::switch2x_framesSize, 2) },
        { "background", BinaryData::background_png, BinaryData::background_pngSize, stackedFrames (BinaryData::background2x_frames, BinaryData::background2x_framesSize, 1) },
        { "info", BinaryData::info_png, BinaryData::info_pngSize, stackedFrames (BinaryData::info2x_frames, BinaryData::info2x_framesSize, 1) },
        { "logo", BinaryData::logo_png, BinaryData::logo_pngSize, juce::ImageFileFormat::loadFrom (BinaryData::logo2x_png, BinaryData::logo2x_pngSize) },
    };

    for (const auto& pair : pairs)
    {
        SCOPED_TRACE (pair.name);
        const auto image = juce::ImageCache::getFromMemory (pair.data, pair.size);
        const auto& sharp = pair.sharp;
        ASSERT_TRUE (sharp.isValid());
        EXPECT_EQ (sharp.getWidth(), 2 * image.getWidth());
        EXPECT_EQ (sharp.getHeight(), 2 * image.getHeight());
        EXPECT_EQ (sharp.hasAlphaChannel(), image.hasAlphaChannel());

        // Each block of 2 x 2 pixels averages to about the 1x pixel: the same drawing in the same
        // place, frame for frame, only finer. The pictures differ by at most 0.0014 on average,
        // from antialiasing at two resolutions; moved by one pixel of the 2x picture, by 0.0043 or more.
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData sharpPixels (sharp, juce::Image::BitmapData::readOnly);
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
                        const auto q = sharpPixels.getPixelColour (2 * x + i, 2 * y + j);
                        r += q.getFloatRed() * q.getFloatAlpha();
                        g += q.getFloatGreen() * q.getFloatAlpha();
                        b += q.getFloatBlue() * q.getFloatAlpha();
                    }

                difference += std::abs (r / 4.0f - p.getFloatRed() * p.getFloatAlpha()) + std::abs (g / 4.0f - p.getFloatGreen() * p.getFloatAlpha()) + std::abs (b / 4.0f - p.getFloatBlue() * p.getFloatAlpha());
            }
        }

        const auto meanDifference = difference / (3.0 * image.getWidth() * image.getHeight());
        EXPECT_LT (meanDifference, 0.003) << "mean difference per channel";
    }
}
