#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <map>
#include <set>

/** Every picture the window draws, at 1x and at 2x, decoded once per process and shared by every
    editor of every plug-in instance. Decoding happens only on the store's one thread, so that
    neither a paint nor the scale menu ever waits for a PNG, and the memory it allocates comes
    from one place that can give it back. The 1x pictures are decoded whole, a resolution at a
    time; of the 2x ones only the frames a paint asks for are decoded, kept in a cache of at most
    sharpBytesLimit that lets the longest undrawn go first, since the whole 2x strips would take
    86.6 MB. A resolution no open window draws is let go once the other is there to draw; with no
    window open, both stay as they are, so a reopened window decodes nothing. Listeners hear (on
    the message thread) whenever pictures have arrived. */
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

    /** The most the decoded 2x frames take together: many windows' frames fit, a knob turned
        through its whole range does not pile up its 128 frames. */
    static constexpr size_t sharpBytesLimit = 8 << 20;

    /** What to draw for one frame: a picture and the frame's place in its pixels. exact tells
        whether it is the frame at the resolution asked for, rather than a stand-in. */
    struct Found
    {
        juce::Image image;
        juce::Rectangle<int> area;
        bool exact = false;
    };

    /** How many pictures and frames have been decoded so far, by the thread that decoded them. */
    struct DecodeCounts
    {
        int onMessageThread = 0;
        int elsewhere = 0;
    };

    ~PictureStore() override;

    JUCE_DECLARE_SINGLETON_SINGLETHREADED (PictureStore, false)

    /** Frame `frame` of a picture cut into frameCount frames, at the resolution asked for. A 2x
        frame not held is asked for, and stood in for meanwhile by the nearest 2x frame of the
        picture held, else by the 1x frame; a 1x frame not held by the 2x frame or its nearest.
        A null image while none is held. Never decodes. Message thread. */
    Found find (Id id, bool sharp, int frame, int frameCount);

    /** Whether the resolution is there to draw: every 1x picture, or the 2x frames asked for,
        at least one of them. Any thread. */
    bool holds (bool sharp) const;

    /** Blocks until holds (sharp) or the time is up, and tells which. For tools that draw a
        window once, after a first paint asked for its 2x frames; a window a host shows never waits. */
    bool waitUntilHeld (bool sharp, int timeoutMs) const;

    DecodeCounts getDecodeCounts() const noexcept;

    /** What the decoded 2x frames held take now. Any thread. */
    size_t getSharpBytes() const;

    /** Counts one more window (change 1) or one fewer (change -1) drawing a resolution, then
        releases what nobody draws any more and decodes what is missing. Never waits for a decode.
        Message thread; a window tells it through its PictureDemand. */
    void countDemand (bool sharp, int change);

private:
    using Key = std::pair<Id, int>; // a 2x picture and its frame

    struct SharpFrame
    {
        juce::Image image;
        juce::uint64 lastDrawn = 0;
    };

    PictureStore();

    /** Queues every 1x picture to decode, unless they are held, on their way or not wanted. Under the lock. */
    void startDecodingNormal();

    /** A 1x picture is decoded; the last one completes the resolution. Decoding thread. */
    void finishNormal (size_t index, juce::Image image);

    /** Queues a 2x frame to decode unless it is on its way already. Under the lock. */
    void askForSharp (Key key);

    /** A 2x frame is decoded; it enters the cache, which then lets the longest undrawn go. Decoding thread. */
    void finishSharp (Key key, juce::Image image);

    /** Drops the 2x frames beyond sharpBytesLimit, the longest undrawn first, never keep. Under the lock. */
    void evictSharp (Key keep);

    /** Of the 2x frames of a picture held, the one nearest to frame. Under the lock. */
    const SharpFrame* nearestSharp (Id id, int frame) const;

    /** The 1x frame if held, exact or standing in for a 2x one. Under the lock. */
    Found normalFrame (Id id, int frame, int frameCount, bool exact) const;

    /** Lets go of a resolution no open window draws, once the other is there. Under the lock. */
    void releaseUnwanted();

    /** Hands memory just let go back to the system. Decoding thread. */
    static void returnFreedMemory();

    /** Drops the embedded bytes of one resolution's pictures from the process's memory, which
        reads them again from the file when it decodes them again. Decoding thread. */
    static void forgetSources (bool sharp);

    bool holdsSharp() const;
    bool anyWants (bool sharp) const;
    juce::Image decodeNormal (Id id);
    juce::Image decodeSharp (Key key);
    void countDecode();

    using Resolution = std::array<juce::Image, numPictures>;

    mutable juce::CriticalSection lock;
    std::array<int, 2> demands {}; // windows drawing each resolution, 1x first

    Resolution normal;
    Resolution normalDecoded;
    bool normalHeld = false;
    int normalStillDecoding = 0;

    std::map<Key, SharpFrame> sharpFrames;
    std::set<Key> sharpOnTheirWay;
    size_t sharpBytes = 0;
    juce::uint64 draws = 0;

    bool stopping = false;
    std::atomic<int> decodesOnMessageThread { 0 };
    std::atomic<int> decodesElsewhere { 0 };

    // Declared last, so its thread is stopped before anything it uses goes.
    juce::ThreadPool pool;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PictureStore)
};
