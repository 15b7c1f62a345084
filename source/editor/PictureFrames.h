#pragma once

#include <juce_graphics/juce_graphics.h>

/** A strip of frames embedded so that any one of them decodes on its own: a PNG strip decodes
    only from its top, so its last frame would cost the whole strip. The block is an index
    followed by one PNG per frame, in the order top to bottom:

        8 bytes   "ZP44FRM1"
        4 bytes   the number of frames n, little-endian
        4n bytes  where each frame's PNG ends, counted from the end of the index, little-endian
        ...       the PNGs, one after the other

    Written by tools/artwork, read where the window draws. */
class PictureFrames final
{
public:
    /** Reads the index of a block; a block that is not one, or whose index points outside it,
        has no frames. Keeps pointing into data, which must outlive it. Never decodes. */
    PictureFrames (const void* data, size_t size);

    int getNumFrames() const noexcept { return (int) frameEnds.size(); }

    /** Decodes one frame; a null image for a frame the block does not have or cannot decode. */
    juce::Image decode (int frame) const;

    /** The block of a strip cut into frameCount frames of equal height, each a PNG of its own. */
    static juce::MemoryBlock encode (const juce::Image& strip, int frameCount);

private:
    const char* frameData = nullptr;
    std::vector<size_t> frameEnds;
};
