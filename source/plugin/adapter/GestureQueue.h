#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <thread>

/** The parameter gestures and values the window makes, on their way to the host: one producer
    (the thread that made the queue, the host's main thread) and one consumer (the audio thread, or
    the host's flush while it does not process), without a lock. Room is kept for the end of every
    gesture begun, so a full queue drops values and new gestures, never an end: a host never sees
    a gesture that does not finish. Never allocates. */
class GestureQueue final
{
public:
    enum class Kind
    {
        gestureBegin,
        value,
        gestureEnd
    };

    struct Entry
    {
        Kind kind;
        std::uint32_t paramId;
        double value;
    };

    /** The most gestures open at once; one more is refused. */
    static constexpr int maxOpenGestures = 16;

    GestureQueue();

    /** Queues one event; false when it is dropped: no room, the end of a gesture whose begin was
        dropped, or a call from another thread than the producer's (a fault, asserted). */
    bool push (const Entry& entry) noexcept;

    /** Hands the queued events in order to send (entry), which returns false for one the host
        refuses: that one stays first for the next call. The consumer's thread only. */
    template <typename Send>
    void drain (Send&& send) noexcept
    {
        while (fifo.getNumReady() > 0)
        {
            int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
            fifo.prepareToRead (1, start1, size1, start2, size2);

            if (! send (entries[(size_t) start1]))
                return;

            fifo.finishedRead (1);
        }
    }

private:
    static constexpr int capacity = 512;

    bool hasRoomFor (const Entry& entry) const noexcept;
    bool closeGesture (std::uint32_t paramId) noexcept;
    void write (const Entry& entry) noexcept;

    std::array<Entry, capacity> entries {};
    juce::AbstractFifo fifo { capacity };
    // The producer's side alone: the gestures begun and not yet ended.
    std::array<std::uint32_t, maxOpenGestures> openGestures {};
    int numOpenGestures = 0;
    const std::thread::id producer = std::this_thread::get_id();
};
