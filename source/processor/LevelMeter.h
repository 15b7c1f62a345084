#pragma once

#include <array>
#include <algorithm>
#include <atomic>
#include <cmath>

/**
    The level the editor's meter shows: a one-pole envelope follower with a fast rise and a slow
    fall, run on every processed sample of the metered signal, and a ring of its last 20 ms of
    values, whose peak is the reading.

    The processing thread's sample loops ride inside the follower's own (followWith), which is
    inline here, so the envelope stays in a register. The editor reads the ring
    without a lock: its storage is never replaced, preparation only changes the active length, and
    every value is one relaxed atomic float. Never allocates.
*/
class LevelMeter final
{
public:
    /** Sets the coefficients for sampleRate (above 0, at most 768000 Hz) and restarts an empty
        history of 20 ms; the envelope carries on. Not while processing. */
    void prepare (double sampleRate) noexcept;

    /** Runs the follower over the numSamples magnitudes that magnitudeAt (i) gives for i = 0, 1, ...
        in order, storing each envelope in the history; the caller's own work per sample can ride
        in the same loop; always inlined, so that its state stays in the caller's registers.
        Processing thread only. */
    template <typename Magnitude>
    [[gnu::always_inline]] void followWith (int numSamples, Magnitude magnitudeAt) noexcept
    {
        const auto follower = getFollower();
        auto value = envelope;

        for (int start = 0; start < numSamples;)
        {
            const auto run = claimRun (numSamples - start);

            for (int i = start; i < start + run.length; ++i)
            {
                value = follower.follow (value, magnitudeAt (i));

                if (run.history != nullptr)
                    run.history[i - start].store (value, std::memory_order_relaxed);
            }

            start += run.length;
        }

        setEnvelope (value);
    }

    /** What the meter follows of a stereo sample: the mean of its channels, so a centred signal
        reads as it would in mono. */
    static float mean (float left, float right) noexcept { return (left + right) * 0.5f; }

    /** The magnitude the meter follows at sample i: of left alone, or of the mean of left and
        right when right is not null. */
    static float magnitudeAt (const float* left, const float* right, int i) noexcept
    {
        return std::abs (right != nullptr ? mean (left[i], right[i]) : left[i]);
    }

    /** Runs the follower over numSamples values of the signal, or the mean of left and right when
        right is not null, storing each envelope in the history. Processing thread only. */
    void followBlock (const float* left, const float* right, int numSamples) noexcept;

    /** Runs the follower over numSamples samples of silence, storing each envelope in the history,
        as for a source gone quiet. Once the envelope is far below the lowest reading, it and the
        history drop to 0, and from then on a call costs nothing. Processing thread only. */
    void fall (int numSamples) noexcept;

    /** The peak of the history in decibels, -100 for silence or before the first preparation.
        Lock-free; any thread. */
    float getLevelDb() const noexcept;

    /** 20 ms at the highest accepted rate. */
    static constexpr int capacity = 768000 / 50;

private:
    friend class LevelMeterTestAccess;

    /** One follower step: (1 - c) x magnitude + c x envelope, c the attack coefficient when the
        magnitude is above the envelope, else the release; both values of 1 - c are formed once,
        so the recursion waits on one product and one sum. */
    struct Follower
    {
        float attack, release, attackComplement, releaseComplement;

        float follow (float previous, float magnitude) const noexcept
        {
            const auto rising = attackComplement * magnitude + attack * previous;
            const auto falling = releaseComplement * magnitude + release * previous;
            return magnitude > previous ? rising : falling;
        }
    };

    /** Where the next values of the envelope go: history[0 .. length - 1], or nowhere (history
        null) before the first preparation. */
    struct Run
    {
        std::atomic<float>* history;
        int length;
    };

    Follower getFollower() const noexcept { return { attack, release, 1.0f - attack, 1.0f - release }; }

    /** Keeps where a block left the envelope. Samples near the edge of the float range can blend
        into an infinite or NaN input, which the follower would hold for good; the meter would never
        read a level again, so such an envelope restarts from 0. */
    void setEnvelope (float newEnvelope) noexcept { envelope = std::isfinite (newEnvelope) ? newEnvelope : 0.0f; }

    /** Claims the next run of at most maxSamples history values, ending where the ring wraps, so
        that followWith's loop never checks an index. */
    Run claimRun (int maxSamples) noexcept
    {
        const auto length = historyLength.load (std::memory_order_relaxed);

        if (length == 0)
            return { nullptr, maxSamples };

        historyIsSilent = false;
        const Run run { history.data() + writeIndex, std::min (maxSamples, length - writeIndex) };
        writeIndex = (writeIndex + run.length) % length;
        return run;
    }

    float attack = 0.0f;
    float release = 0.0f;
    float envelope = 0.0f;
    std::array<std::atomic<float>, (size_t) capacity> history {};
    int writeIndex = 0;
    bool historyIsSilent = false;
    std::atomic<int> historyLength { 0 };
};
