#include "ImageMatching.h"
#include "PictureFrames.h"

#include <gtest/gtest.h>

namespace
{
constexpr int frameCount = 3;

// The mark, the count and one end for each frame.
constexpr size_t indexEnd = 8 + 4 * (1 + frameCount);

/** Three frames of 5 x 2 pixels, each of its own colour and with one pixel of another, half transparent. */
juce::Image strip()
{
    juce::Image image (juce::Image::ARGB, 5, 2 * frameCount, true);

    for (int k = 0; k < frameCount; ++k)
    {
        image.clear ({ 0, 2 * k, 5, 2 }, juce::Colour::fromRGB ((juce::uint8) (60 * k), 200, (juce::uint8) (250 - 70 * k)));
        image.setPixelAt (k, 2 * k + 1, juce::Colours::red.withAlpha (0.5f));
    }

    return image;
}

juce::MemoryBlock encoded()
{
    return PictureFrames::encode (strip(), frameCount);
}

void putWord (juce::MemoryBlock& block, size_t offset, juce::uint32 value)
{
    const auto little = juce::ByteOrder::swapIfBigEndian (value);
    block.copyFrom (&little, (int) offset, sizeof (little));
}
} // namespace

TEST (PictureFrames, EveryFrameDecodesOnItsOwnAsTheStripShowsIt)
{
    const auto block = encoded();
    const PictureFrames frames (block.getData(), block.getSize());
    ASSERT_EQ (frames.getNumFrames(), frameCount);

    // The strip as a PNG of its own shows it, the half-transparent pixel rounded the same way.
    juce::MemoryOutputStream png;
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (strip(), png));
    const auto shown = juce::ImageFileFormat::loadFrom (png.getData(), png.getDataSize());

    // From the last frame first: none needs another decoded before it.
    for (int k = frameCount - 1; k >= 0; --k)
    {
        SCOPED_TRACE (k);
        EXPECT_TRUE (zp44test::samePixels (frames.decode (k), shown.getClippedImage ({ 0, 2 * k, 5, 2 })));
    }

    EXPECT_TRUE (frames.decode (-1).isNull());
    EXPECT_TRUE (frames.decode (frameCount).isNull());
}

TEST (PictureFrames, ABlockThatIsNotOneHasNoFramesAndAFrameThatIsNoPictureDecodesToNothing)
{
    const auto good = encoded();

    struct Damage
    {
        const char* what;
        std::function<void (juce::MemoryBlock&)> apply;
        int framesLeft;
    };

    const Damage damages[] = {
        { "empty", [] (juce::MemoryBlock& b)
          { b.setSize (0); },
          0 },
        { "shorter than its count", [] (juce::MemoryBlock& b)
          { b.setSize (10); },
          0 },
        { "another mark", [] (juce::MemoryBlock& b)
          { b[3] = 'X'; },
          0 },
        { "an index longer than the block", [] (juce::MemoryBlock& b)
          { putWord (b, 8, (juce::uint32) b.getSize()); },
          0 },
        { "a count beyond any strip", [] (juce::MemoryBlock& b)
          { putWord (b, 8, 0xffffffffu); },
          0 },
        { "frames ending out of order", [] (juce::MemoryBlock& b)
          { putWord (b, 12, 0xffffu); },
          0 },
        { "the last frame cut off", [] (juce::MemoryBlock& b)
          { b.setSize (b.getSize() - 1); },
          0 },
        { "its pictures overwritten", [] (juce::MemoryBlock& b)
          { std::memset (static_cast<char*> (b.getData()) + indexEnd, 0, b.getSize() - indexEnd); },
          frameCount },
    };

    for (const auto& damage : damages)
    {
        SCOPED_TRACE (damage.what);
        auto block = good;
        damage.apply (block);
        const PictureFrames frames (block.getData(), block.getSize());
        EXPECT_EQ (frames.getNumFrames(), damage.framesLeft);
        EXPECT_TRUE (frames.decode (0).isNull());
    }

    EXPECT_EQ (PictureFrames (nullptr, 100).getNumFrames(), 0);
}
