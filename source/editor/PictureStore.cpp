#include "PictureStore.h"

#include "BinaryData.h"

#include <utility>

namespace
{
struct Source
{
    const char* data;
    int size;
    const char* sharpData;
    int sharpSize;
};

// In the order of PictureStore::Id.
const std::array<Source, PictureStore::numPictures> sources { {
    { BinaryData::amount_png, BinaryData::amount_pngSize, BinaryData::amount2x_png, BinaryData::amount2x_pngSize },
    { BinaryData::lp_png, BinaryData::lp_pngSize, BinaryData::lp2x_png, BinaryData::lp2x_pngSize },
    { BinaryData::mix_png, BinaryData::mix_pngSize, BinaryData::mix2x_png, BinaryData::mix2x_pngSize },
    { BinaryData::vu_png, BinaryData::vu_pngSize, BinaryData::vu2x_png, BinaryData::vu2x_pngSize },
    { BinaryData::switch_png, BinaryData::switch_pngSize, BinaryData::switch2x_png, BinaryData::switch2x_pngSize },
    { BinaryData::background_png, BinaryData::background_pngSize, BinaryData::background2x_png, BinaryData::background2x_pngSize },
    { BinaryData::info_png, BinaryData::info_pngSize, BinaryData::info2x_png, BinaryData::info2x_pngSize },
} };

// Two share the largest strip's work with the rest, but never all the cores: the message thread
// keeps one for the host's windows, which go on painting while the pictures decode.
constexpr int maximumDecodingThreads = 2;

// A picture being decoded when JUCE shuts down is finished first; the largest takes a fraction of this.
constexpr int stopTimeoutMs = 10000;
constexpr int waitStepMs = 5;

size_t indexOf (bool sharp) { return sharp ? 1 : 0; }
} // namespace

JUCE_IMPLEMENT_SINGLETON (PictureStore)

PictureStore::PictureStore()
    : pool (juce::jlimit (1, maximumDecodingThreads, juce::SystemStats::getNumCpus() - 1), 0, juce::Thread::Priority::low)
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

juce::Image PictureStore::find (Id id, bool sharp) const
{
    const juce::ScopedLock scope (lock);
    const auto index = (size_t) id;

    if (held[indexOf (sharp)])
        return pictures[indexOf (sharp)][index];

    return held[indexOf (! sharp)] ? pictures[indexOf (! sharp)][index] : juce::Image();
}

bool PictureStore::holds (bool sharp) const
{
    const juce::ScopedLock scope (lock);
    return held[indexOf (sharp)];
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

void PictureStore::countDemand (bool sharp, int change)
{
    const juce::ScopedLock scope (lock);
    demands[indexOf (sharp)] += change;
    releaseUnwanted();
    startDecoding();
}

void PictureStore::startDecoding()
{
    if (stopping || decoding.has_value())
        return;

    decoding = nextToDecode();

    if (! decoding.has_value())
        return;

    stillDecoding = numPictures;

    // Id's order starts with the largest strip, so two threads finish close together.
    for (size_t i = 0; i < (size_t) numPictures; ++i)
        pool.addJob ([this, i, sharp = *decoding]
                     { finishDecoding (i, decode ((Id) i, sharp)); });
}

void PictureStore::finishDecoding (size_t index, juce::Image image)
{
    {
        const juce::ScopedLock scope (lock);
        decoded[index] = std::move (image);

        if (--stillDecoding > 0)
            return;

        const auto resolution = indexOf (*decoding);
        pictures[resolution] = std::exchange (decoded, {});
        held[resolution] = true;
        decoding.reset();
        releaseUnwanted();
        startDecoding();
    }

    sendChangeMessage();
}

std::optional<bool> PictureStore::nextToDecode() const
{
    // The 1x pictures come first even for a window that wants 2x ones: they decode in a fraction
    // of the time, and drawn enlarged they fill the window until the 2x ones arrive.
    if (anyWants (true) && ! held[indexOf (true)])
        return held[indexOf (false)];

    if (anyWants (false) && ! held[indexOf (false)])
        return false;

    return std::nullopt;
}

void PictureStore::releaseUnwanted()
{
    // With no window open the 1x pictures stay: the next window may well want them.
    if (! held[indexOf (true)] || ! anyWants (true) || anyWants (false))
        return;

    pictures[indexOf (false)] = {};
    held[indexOf (false)] = false;
}

bool PictureStore::anyWants (bool sharp) const
{
    return demands[indexOf (sharp)] > 0;
}

juce::Image PictureStore::decode (Id id, bool sharp)
{
    const auto& source = sources[(size_t) id];
    (juce::MessageManager::existsAndIsCurrentThread() ? decodesOnMessageThread : decodesElsewhere)++;
    return sharp ? juce::ImageFileFormat::loadFrom (source.sharpData, (size_t) source.sharpSize)
                 : juce::ImageFileFormat::loadFrom (source.data, (size_t) source.size);
}
