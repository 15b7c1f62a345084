#pragma once

#include "BypassFade.h"
#include "FFTConvolver.h"
#include "LevelMeter.h"
#include "LowPassGlide.h"
#include "LowPassPair.h"
#include "MeterTap.h"
#include "SleepGate.h"
#include "ValueSmoother.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>

/**
    The real-time chain behind the plug-in: it takes a block of one or two channels, replaces
    samples that are not finite, convolves them with the loaded response, low-passes and scales
    that wet signal, blends it with the dry one, cross-fades to the dry input under the host's
    bypass and feeds the level meter. It knows no parameter objects: each block hands it the values
    to head for. Processing thread, or while it is stopped; process never allocates or locks.

    Its parts: the sleep gate (SleepGate) decides when a block is slept through, the meter tap
    (MeterTap) where the meter takes its signal; the chain runs the filters, the smoothers, the
    blend and the meter's follower in one loop per sample, since their recursions overlap only
    side by side.

    Sleep: once every input sample has stayed at or below quietLevel for longer than the response,
    the low-pass holds next to nothing even at the largest wet gain and no value moves, the chain
    stops convolving, filtering and blending, writes silence (the dry input while bypassed) and
    lets the meter fall. The first block with a louder sample, or with a value to move, runs the
    whole chain again from cleared filters; the convolvers then hold only quiet input, so the
    output is a never-sleeping chain's within 2^-22.
*/
class WetDryChain final
{
public:
    /** The channels a block carries: 1 or 2 inputs, 1 or 2 outputs. */
    struct Layout
    {
        int ins, outs;
    };

    /** What a block heads for: the Mix value (0 to 2), the wet gain (linear) and whether the meter
        follows the blended output rather than the dry input. */
    struct Targets
    {
        double mix;
        float wetGain;
        bool meterOnOutput;
    };

    /** Sets the filters, smoothers, fade and meter for sampleRate (one the response bank serves),
        jumps the low-pass to cutOffHz and reserves the dry copy for blocks of maximumBlockSize; the
        next block starts every value where it is heading. largestGain is the largest wet gain a
        block may bring at this rate: sleep is judged at it, so a gain raised during the sleep
        wakes no louder filter memory than allowed. Allocates. */
    void prepare (double sampleRate, int maximumBlockSize, double cutOffHz, float largestGain);

    /** The convolvers' partition, the shortest: the responses' spectra are made for it. */
    static constexpr size_t convolverPartition = 64;

    /** Loads numSamples of a response into both convolvers, which restart from silence. Allocates. */
    void loadImpulseResponse (const float* samples, int numSamples);

    /** Makes both convolvers run the shared spectra (not null) of a response made for
        convolverPartition, and restart from silence. Allocates; the spectra let go of here or at
        the next load or the destruction, never while processing. */
    void loadImpulseResponse (std::shared_ptr<const ResponseSpectra> spectra);

    /** Makes the low-pass glide to cutOffHz at sampleRate; see LowPassGlide::glideTo. */
    void glideLowPassTo (double sampleRate, double cutOffHz) noexcept;

    /** The largest input magnitude that counts as silence: under a 24-bit step, about -144 dBFS. */
    static constexpr float quietLevel = 1.0f / 16777216.0f;

    /** Processes a block in place; channels beyond the inputs are outputs to be written. While
        bypassed the chain keeps running and the output fades to the dry input. */
    void process (juce::AudioBuffer<float>& buffer, Layout layout, const Targets& targets, bool bypassed) noexcept;

    const LevelMeter& getMeter() const noexcept { return meter; }

private:
    friend class WetDryChainTestAccess;

    // One block's channels (right and dryRight null where absent), its Mix value and wet gain.
    struct BlendBlock
    {
        float* left;
        float* right;
        const float* dryLeft;
        const float* dryRight;
        double mix;
        float wetGain;
        int numSamples;

        BlendBlock part (int start, int length) const noexcept;
        bool isStereo() const noexcept;
    };

    void startAtTargets (const Targets& targets) noexcept;
    bool isSettledAt (double mix, float wetGain) const noexcept;
    bool isStill (const Targets& targets) const noexcept;
    void sleep (juce::AudioBuffer<float>& buffer, Layout layout) noexcept;
    void processBypassing (juce::AudioBuffer<float>& buffer, Layout layout, bool meterOnOutput, int start, int numSamples) noexcept;
    void processRun (juce::AudioBuffer<float>& buffer, Layout layout, const Targets& targets, int start, int numSamples) noexcept;
    void filterAndBlend (const BlendBlock& block, MeterTap::Source meterSource) noexcept;
    template <bool stereo, MeterTap::Source meterSource>
    void filterAndBlendAs (const BlendBlock& block) noexcept;
    template <bool stereo, MeterTap::Source meterSource>
    void filterAndBlendMoving (const BlendBlock& block) noexcept;
    template <bool stereo, MeterTap::Source meterSource, bool smoothing>
    void filterAndBlendSamples (const BlendBlock& block) noexcept;

    static constexpr int smallestDryReserve = 512;
    juce::AudioBuffer<float> dryBuffer { 2, smallestDryReserve }; // reserved again at prepare time
    LowPassPair lowPassFilters; // channel 0 in lane 0, channel 1 in lane 1
    LowPassGlide lowPassGlide;
    ValueSmoother mixSmoother;
    ValueSmoother wetGainSmoother;
    BypassFade bypassFade;
    // Set by preparation: the next block starts the glides and the bypass where they are heading.
    bool startsAtTargets = true;
    FFTConvolver convolverL;
    FFTConvolver convolverR;
    LevelMeter meter;
    SleepGate sleepGate;
};
