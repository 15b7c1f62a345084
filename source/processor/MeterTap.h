#pragma once

#include "LevelMeter.h"

#include <cmath>

/**
    Where the level meter takes its signal in the chain: the dry input or the blended output, one
    channel or the mean of two; inside the blend's sample loop, after the bypass fade, or beside
    the filters while fully bypassed. The blend's loop is the chain's hot path, so the blend rides
    in the meter's own loop, which keeps the envelope in a register and writes the history in runs
    that end where its ring wraps. Processing thread only; never allocates, no lock.
*/
class MeterTap final
{
public:
    /** What the meter follows inside the blend's loop: the left or the mean of both dry inputs,
        the left or the mean of both blended outputs, or nothing. */
    enum class Source
    {
        dryLeft,
        dryMean,
        outputLeft,
        outputMean,
        none
    };

    /** One blended sample of both channels; a mono blend's right is its left's twin. */
    struct Output
    {
        float left, right;
    };

    /** The source for a blend of one or two dry inputs into one or two blended channels. While the
        bypass fades, a meter on the output follows what leaves the plug-in, which only the fade
        completes: then nothing in the loop. */
    static Source inBlend (bool onOutput, bool fading, bool dryStereo, bool blendStereo) noexcept;

    /** Runs blendAt (i) for i = 0 to numSamples - 1 in order, each giving that sample's Output,
        and feeds the meter from source on the way: dryLeft[i], its mean with dryRight[i] (the
        second input), or the Output. Always inlined, so that the blend's state stays in registers. */
    template <Source source, typename Blend>
    [[gnu::always_inline]] static void blend (LevelMeter& meter, const float* dryLeft, const float* dryRight, int numSamples, Blend blendAt) noexcept
    {
        if constexpr (source == Source::none)
        {
            for (int i = 0; i < numSamples; ++i)
                blendAt (i);
        }
        else
        {
            meter.followWith (numSamples, [&] (int i)
                              { return std::abs (valueAt<source> (dryLeft, dryRight, i, blendAt (i))); });
        }
    }

    /** After a fading block's fade: a meter on the output follows left, with right where it
        carries a second input's blend (null otherwise). */
    static void afterFade (LevelMeter& meter, bool onOutput, const float* left, const float* right, int numSamples) noexcept;

    /** Fully bypassed, the output is the input: runs stepAt (i) for i = 0 to numSamples - 1 in
        order and feeds the meter left, with right (the second input, or null) where there is one:
        on the input both inputs, on the output the outputs there are. Always inlined, as blend. */
    template <typename Step>
    [[gnu::always_inline]] static void bypassed (LevelMeter& meter, bool onOutput, bool stereoOut, const float* left, const float* right, int numSamples, Step stepAt) noexcept
    {
        const auto* meterRight = right != nullptr && (stereoOut || ! onOutput) ? right : nullptr;

        meter.followWith (numSamples, [&] (int i)
                          {
                              stepAt (i);
                              return LevelMeter::magnitudeAt (left, meterRight, i); });
    }

private:
    template <Source source>
    static float valueAt (const float* dryLeft, const float* dryRight, int i, Output output) noexcept
    {
        if constexpr (source == Source::dryLeft)
            return dryLeft[i];
        else if constexpr (source == Source::dryMean)
            return LevelMeter::mean (dryLeft[i], dryRight[i]);
        else if constexpr (source == Source::outputLeft)
            return output.left;
        else
            return LevelMeter::mean (output.left, output.right);
    }
};
