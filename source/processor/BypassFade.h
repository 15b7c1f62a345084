#pragma once

/**
    The cross-fade of the host's bypass: the output moves between the processed signal and the
    dry input along a raised cosine of 20 ms, in either direction and from wherever a fade was
    when the host changed its mind. Fully bypassed the output is the dry input exactly, fully
    processed it is left untouched. Processing thread, or while it is stopped; never allocates.
*/
class BypassFade final
{
public:
    /** Sets the fade's length for sampleRate; keeps the position within it. Not while processing. */
    void prepare (double sampleRate) noexcept;

    /** Heads for the dry input (true) or the processed signal (false). */
    void setBypassed (bool shouldBeBypassed) noexcept { bypassed = shouldBeBypassed; }

    /** Ends any fade where it is heading, so the next sample is already there. */
    void jumpToTarget() noexcept { position = bypassed ? length : 0; }

    /** Whether the output is the processed signal and stays so: nothing to do. */
    bool isProcessing() const noexcept { return ! bypassed && position == 0; }

    /** Whether the output is the dry input and stays so. */
    bool isBypassing() const noexcept { return bypassed && position == length; }

    /** Moves numSamples of the output towards the dry input by the fade's weight at each
        sample, stepping the fade on; right and dryRight are null for a single channel. */
    void apply (float* left, float* right, const float* dryLeft, const float* dryRight, int numSamples) noexcept;

private:
    int length = 1;
    int position = 0; // 0: processed, length: dry
    bool bypassed = false;
};
