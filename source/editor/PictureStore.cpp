#include "PictureStore.h"

#include "BinaryData.h"
#include "PictureFrames.h"

#if defined(__GLIBC__)
    #include <malloc.h>
#endif

#if defined(__linux__)
    #include <sys/mman.h>
    #include <unistd.h>
#endif

#include <cstdint>
#include <iterator>

namespace
{
struct Source
{
    const char* data;
    int size;
    const char* sharpFrames;
    int sharpSize;
};

// In the order of PictureStore::Id.
const std::array<Source, PictureStore::numPictures> sources { {
    { BinaryData::amount_png, BinaryData::amount_pngSize, BinaryData::amount2x_frames, BinaryData::amount2x_framesSize },
    { BinaryData::lp_png, BinaryData::lp_pngSize, BinaryData::lp2x_frames, BinaryData::lp2x_framesSize },
    { BinaryData::mix_png, BinaryData::mix_pngSize, BinaryData::mix2x_frames, BinaryData::mix2x_framesSize },
    { BinaryData::vu_png, BinaryData::vu_pngSize, BinaryData::vu2x_frames, BinaryData::vu2x_framesSize },
    { BinaryData::switch_png, BinaryData::switch_pngSize, BinaryData::switch2x_frames, BinaryData::switch2x_framesSize },
    { BinaryData::background_png, BinaryData::background_pngSize, BinaryData::background2x_frames, BinaryData::background2x_framesSize },
    { BinaryData::info_png, BinaryData::info_pngSize, BinaryData::info2x_frames, BinaryData::info2x_framesSize },
} };

// One thread: a 2x frame decodes in a few milliseconds, and every picture the store holds is
// then allocated by the same thread, in one of the C library's arenas rather than one per thread.
constexpr int decodingThreads = 1;

// A picture being decoded when JUCE shuts down is finished first; the largest takes a fraction of this.
constexpr int stopTimeoutMs = 10000;
constexpr int waitStepMs = 5;

constexpr size_t normalIndex = 0;
constexpr size_t sharpIndex = 1;

size_t indexOf (bool sharp) { return sharp ? sharpIndex : normalIndex; }

size_t bytesOf (const juce::Image& image)
{
    if (image.isNull())
        return 0;

    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    return (size_t) pixels.lineStride * (size_t) pixels.height;
}
} // namespace

JUCE_IMPLEMENT_SINGLETON (PictureStore)

PictureStore::PictureStore()
    : pool (decodingThreads, 0, juce::Thread::Priority::low)
{
}

PictureStore::~PictureStore()
{
    {
        const juce::ScopedLock scope (lock);
        stopping = true;
    }

    // DeletedAtShutdown deletes the store while JUCE shuts down, so no thread is left for static destruction.
    pool.removeAllJobs (true, stopTimeoutMs);
    clearSingletonInstance();
}

PictureStore::Found PictureStore::find (Id id, bool sharp, int frame, int frameCount)
{
    const juce::ScopedLock scope (lock);

    if (sharp)
    {
        if (const auto held = sharpFrames.find ({ id, frame }); held != sharpFrames.end())
        {
            held->second.lastDrawn = ++draws;
            return { held->second.image, held->second.image.getBounds(), true };
        }

        askForSharp ({ id, frame });
    }
    else if (normalHeld)
    {
        return normalFrame (id, frame, frameCount, true);
    }

    if (const auto* near = nearestSharp (id, frame))
        return { near->image, near->image.getBounds(), false };

    return normalFrame (id, frame, frameCount, false);
}

PictureStore::Found PictureStore::normalFrame (Id id, int frame, int frameCount, bool exact) const
{
    if (! normalHeld || frameCount <= 0)
        return {};

    const auto& image = normal[(size_t) id];
    const auto frameHeight = image.getHeight() / frameCount;
    return { image, { 0, frame * frameHeight, image.getWidth(), frameHeight }, exact };
}

const PictureStore::SharpFrame* PictureStore::nearestSharp (Id id, int frame) const
{
    const auto above = sharpFrames.lower_bound ({ id, frame });
    const auto hasAbove = above != sharpFrames.end() && above->first.first == id;
    const auto hasBelow = above != sharpFrames.begin() && std::prev (above)->first.first == id;

    if (hasAbove && (! hasBelow || above->first.second - frame <= frame - std::prev (above)->first.second))
        return &above->second;

    return hasBelow ? &std::prev (above)->second : nullptr;
}

bool PictureStore::holds (bool sharp) const
{
    const juce::ScopedLock scope (lock);
    return sharp ? holdsSharp() : normalHeld;
}

bool PictureStore::holdsSharp() const
{
    return ! sharpFrames.empty() && sharpOnTheirWay.empty();
}

bool PictureStore::waitUntilHeld (bool sharp, int timeoutMs) const
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! holds (sharp) && juce::Time::getMillisecondCounter() < end)
        juce::Thread::sleep (waitStepMs);

    return holds (sharp);
}

PictureStore::DecodeCounts PictureStore::getDecodeCounts() const noexcept
{
    return { decodesOnMessageThread.load(), decodesElsewhere.load() };
}

size_t PictureStore::getSharpBytes() const
{
    const juce::ScopedLock scope (lock);
    return sharpBytes;
}

void PictureStore::countDemand (bool sharp, int change)
{
    const juce::ScopedLock scope (lock);
    demands[indexOf (sharp)] += change;
    releaseUnwanted();
    startDecodingNormal();
}

void PictureStore::startDecodingNormal()
{
    if (stopping || normalHeld || normalStillDecoding > 0 || ! anyWants (false))
        return;

    normalStillDecoding = numPictures;

    // Id's order starts with the largest strip, so it is there first.
    for (size_t i = 0; i < (size_t) numPictures; ++i)
        pool.addJob ([this, i]
                     { finishNormal (i, decodeNormal ((Id) i)); });
}

void PictureStore::finishNormal (size_t index, juce::Image image)
{
    {
        const juce::ScopedLock scope (lock);
        normalDecoded[index] = std::move (image);

        if (--normalStillDecoding > 0)
            return;

        normal = std::exchange (normalDecoded, {});
        normalHeld = true;
        releaseUnwanted();
    }

    // The decoder's buffers for whole strips were as large as the pictures and are free now, and
    // the strips' PNG bytes are not read again until the 1x pictures are decoded again.
    returnFreedMemory();
    forgetSources (false);
    sendChangeMessage();
}

void PictureStore::askForSharp (Key key)
{
    if (stopping || ! sharpOnTheirWay.insert (key).second)
        return;

    pool.addJob ([this, key]
                 { finishSharp (key, decodeSharp (key)); });
}

void PictureStore::finishSharp (Key key, juce::Image image)
{
    {
        const juce::ScopedLock scope (lock);
        sharpOnTheirWay.erase (key);

        // A frame that cannot be decoded is held as a null image, so it is not asked for at every paint.
        sharpBytes += bytesOf (image);
        sharpFrames[key] = { std::move (image), ++draws };
        evictSharp (key);

        // The window repaints once for everything its paint asked for.
        if (! sharpOnTheirWay.empty())
            return;

        releaseUnwanted();
    }

    sendChangeMessage();
}

void PictureStore::evictSharp (Key keep)
{
    while (sharpBytes > sharpBytesLimit)
    {
        auto oldest = sharpFrames.end();

        for (auto i = sharpFrames.begin(); i != sharpFrames.end(); ++i)
            if (i->first != keep && (oldest == sharpFrames.end() || i->second.lastDrawn < oldest->second.lastDrawn))
                oldest = i;

        if (oldest == sharpFrames.end())
            return;

        sharpBytes -= bytesOf (oldest->second.image);
        sharpFrames.erase (oldest);
    }
}

void PictureStore::releaseUnwanted()
{
    // With no window open both stay: the next window may well want either.
    const auto sharpUnwanted = anyWants (false) && ! anyWants (true) && normalHeld && ! sharpFrames.empty();
    const auto normalUnwanted = anyWants (true) && ! anyWants (false) && holdsSharp() && normalHeld;

    if (sharpUnwanted)
    {
        sharpFrames.clear();
        sharpBytes = 0;
    }
    else if (normalUnwanted)
    {
        normal = {};
        normalHeld = false;
    }

    // The 1x pictures' bytes were dropped as soon as they were decoded.
    if ((sharpUnwanted || normalUnwanted) && ! stopping)
        pool.addJob ([sharpUnwanted]
                     {
                         returnFreedMemory();

                         if (sharpUnwanted)
                             forgetSources (true); });
}

void PictureStore::returnFreedMemory()
{
    // The pictures came from the decoding thread's arena, whose free pages glibc keeps for the
    // next allocation there; after megabytes let go at once they go back, since this thread may
    // not decode again for a long time. Rare enough that the walk through the heap costs nothing.
#if defined(__GLIBC__)
    malloc_trim (0);
#endif
}

void PictureStore::forgetSources (bool sharp)
{
    // The embedded pictures are read-only pages of the library's file: once read for decoding they
    // stay resident although nothing reads them until the next decode, which reads them back from
    // the page cache. Only pages wholly inside a picture's bytes are dropped, never a neighbour's.
#if defined(__linux__)
    const auto pageSize = (std::uintptr_t) sysconf (_SC_PAGESIZE);

    for (const auto& source : sources)
    {
        const auto start = (std::uintptr_t) (sharp ? source.sharpFrames : source.data);
        const auto first = (start + pageSize - 1) / pageSize * pageSize;
        const auto end = (start + (std::uintptr_t) (sharp ? source.sharpSize : source.size)) / pageSize * pageSize;

        if (end > first)
            madvise (reinterpret_cast<void*> (first), end - first, MADV_DONTNEED);
    }
#else
    juce::ignoreUnused (sharp);
#endif
}

bool PictureStore::anyWants (bool sharp) const
{
    return demands[indexOf (sharp)] > 0;
}

juce::Image PictureStore::decodeNormal (Id id)
{
    const auto& source = sources[(size_t) id];
    countDecode();
    return juce::ImageFileFormat::loadFrom (source.data, (size_t) source.size);
}

juce::Image PictureStore::decodeSharp (Key key)
{
    const auto& source = sources[(size_t) key.first];
    countDecode();
    return PictureFrames (source.sharpFrames, (size_t) source.sharpSize).decode (key.second);
}

void PictureStore::countDecode()
{
    (juce::MessageManager::existsAndIsCurrentThread() ? decodesOnMessageThread : decodesElsewhere)++;
}
