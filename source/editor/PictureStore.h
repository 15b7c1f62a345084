#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <optional>

/** Every picture the window draws, at 1x and at 2x, decoded once per process and shared by every
    editor of every plug-in instance. Decoding happens only on the store's own threads, a whole
    resolution at a time, so that neither a paint nor the scale menu ever waits for a PNG.
    Which resolutions are decoded follows the windows' demands: a window that wants 2x pictures
    the store holds no picture for gets the 1x ones first, which decode in a fraction of the time.
    Once decoded, pictures stay until JUCE shuts down, so a reopened window decodes nothing; only
    the 1x ones are released, while every open window draws 2x ones. Listeners hear (on the
    message thread) whenever a resolution has arrived. */
class PictureStore final : public juce::DeletedAtShutdown,
                           public juce::ChangeBroadcaster
{
public:
    /** The pictures, each a single image or a strip of frames stacked top to bottom. */
    enum class Id
    {
        amount,
        lp,
        mix,
        vu,
        meterSwitch,
        background,
        info
    };

    static constexpr int numPictures = 7;

    /** How many pictures have been decoded so far, by the thread that decoded them. */
    struct DecodeCounts
    {
        int onMessageThread = 0;
        int elsewhere = 0;
    };

    ~PictureStore() override;

    JUCE_DECLARE_SINGLETON_SINGLETHREADED (PictureStore, false)

    /** The picture at the resolution asked for; until that is decoded the one at the other
        resolution, and a null image while neither is. Never decodes. Message thread. */
    juce::Image find (Id id, bool sharp) const;

    /** Whether every picture of a resolution is decoded and held. Any thread. */
    bool holds (bool sharp) const;

    /** Blocks until every picture of a resolution is held or the time is up, and tells which. For
        tools that draw a window once; a window a host shows never waits. */
    bool waitUntilHeld (bool sharp, int timeoutMs) const;

    DecodeCounts getDecodeCounts() const noexcept;

    /** Counts one more window (change 1) or one fewer (change -1) drawing a resolution, then
        releases what nobody draws any more and decodes what is missing. Never waits for a decode.
        Message thread; a window tells it through its PictureDemand. */
    void countDemand (bool sharp, int change);

private:
    PictureStore();

    /** Queues every picture of the resolution to decode next, unless one is on its way or none is
        wanted. Under the lock. */
    void startDecoding();

    /** The resolution to decode next, if any demand wants one that is not held. Under the lock. */
    std::optional<bool> nextToDecode() const;

    /** A picture of the resolution on its way is decoded; the last one completes it. Decoding thread. */
    void finishDecoding (size_t index, juce::Image image);

    /** Drops the 1x pictures once the 2x ones are held and every demand draws those. Under the lock. */
    void releaseUnwanted();

    bool anyWants (bool sharp) const;
    juce::Image decode (Id id, bool sharp);

    using Resolution = std::array<juce::Image, numPictures>;

    mutable juce::CriticalSection lock;
    std::array<Resolution, 2> pictures;
    std::array<bool, 2> held {};
    std::array<int, 2> demands {}; // windows drawing each resolution

    std::optional<bool> decoding;
    Resolution decoded;
    int stillDecoding = 0;
    bool stopping = false;
    std::atomic<int> decodesOnMessageThread { 0 };
    std::atomic<int> decodesElsewhere { 0 };

    // Declared last, so its threads are stopped before anything they use goes.
    juce::ThreadPool pool;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PictureStore)
};
