#include "WetDryChain.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
// The dry copy reserves the announced block size, at least smallestDryReserve and at most this.
constexpr int largestReservedBlock = 65536;

// Mix keeps its 100 Hz smoother. The wet gain follows Amount through a 30 Hz one, which settles
// within about 30 ms and leaves the steps of automation arriving once per block at 2048
// samples below -110 dB above 1 kHz.
constexpr double mixSmootherCutOff = 100.0;
constexpr double wetGainSmootherCutOff = 30.0;

// A host may hand over NaN or infinite samples; inside the filters' feedback they would
// silence the plug-in for good, so they count as silence. Returns whether every sample, once
// replaced, is quiet.
bool replaceNonFiniteSamplesAndCheckQuiet (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples) noexcept
{
    auto quiet = true;

    for (int channel = 0; channel < numChannels; ++channel)
        if (ChainVectors::zeroNonFiniteAndFindBeyond (buffer.getWritePointer (channel), numSamples, WetDryChain::quietLevel))
            quiet = false;

    return quiet;
}
} // namespace

void WetDryChain::prepare (double sampleRate, int maximumBlockSize, double cutOffHz, float largestGain)
{
    lowPassGlide.jumpTo (lowPassFilters, sampleRate, cutOffHz);
    sleepGate.prepare ((double) largestGain);
    meter.prepare (sampleRate);
    mixSmoother.setCutOff (sampleRate, mixSmootherCutOff);
    wetGainSmoother.setCutOff (sampleRate, wetGainSmootherCutOff);
    bypassFade.prepare (sampleRate);
    startsAtTargets = true;

    // Reserving the dry copy here keeps process free of allocation whatever the block size.
    dryBuffer.setSize (2, juce::jlimit (smallestDryReserve, largestReservedBlock, maximumBlockSize), false, false, true);
}

void WetDryChain::loadImpulseResponse (const float* samples, int numSamples)
{
    loadImpulseResponse (ResponseSpectra::make (convolverPartition, samples, (size_t) numSamples));
}

void WetDryChain::loadImpulseResponse (std::shared_ptr<const ResponseSpectra> spectra)
{
    sleepGate.restart ((int) spectra->getLength());
    convolverL.init (spectra);
    convolverR.init (std::move (spectra));
}

void WetDryChain::glideLowPassTo (double sampleRate, double cutOffHz) noexcept
{
    lowPassGlide.glideTo (lowPassFilters, sampleRate, cutOffHz);
}

void WetDryChain::process (juce::AudioBuffer<float>& buffer, Layout layout, const Targets& targets, bool bypassed) noexcept
{
    const auto numSamples = buffer.getNumSamples();

    for (auto channel = layout.ins; channel < layout.outs; ++channel)
        buffer.clear (channel, 0, numSamples);

    bypassFade.setBypassed (bypassed);

    if (std::exchange (startsAtTargets, false))
        startAtTargets (targets);

    if (buffer.getNumChannels() == 0)
        return;

    const auto quiet = replaceNonFiniteSamplesAndCheckQuiet (buffer, juce::jmin (layout.ins, buffer.getNumChannels()), numSamples);

    if (sleepGate.sleepsThrough (numSamples, quiet, isStill (targets), lowPassFilters))
        return sleep (buffer, layout);

    if (sleepGate.isAsleep())
        sleepGate.wake (convolverL, convolverR, dryBuffer);

    // A block longer than the dry copy's reserve goes through in runs of the reserve's length.
    const auto runLength = dryBuffer.getNumSamples();

    for (int start = 0; start < numSamples; start += runLength)
        processRun (buffer, layout, targets, start, juce::jmin (runLength, numSamples - start));
}

// A preparation is a fresh start: a host that sets the parameters and its bypass before playing
// expects them from the first sample, not a glide from what the chain held before.
void WetDryChain::startAtTargets (const Targets& targets) noexcept
{
    lowPassGlide.finish (lowPassFilters);
    wetGainSmoother.settleAt ((double) targets.wetGain);
    mixSmoother.settleAt (targets.mix);
    bypassFade.jumpToTarget();
}

bool WetDryChain::isSettledAt (double mix, float wetGain) const noexcept
{
    return mixSmoother.isSettledAt (mix) && wetGainSmoother.isSettledAt ((double) wetGain) && ! lowPassGlide.isGliding();
}

// Nothing moves: the bypass rests at either end and every value is settled.
bool WetDryChain::isStill (const Targets& targets) const noexcept
{
    const auto atRest = bypassFade.isBypassing() || bypassFade.isProcessing();
    return atRest && isSettledAt (targets.mix, targets.wetGain);
}

void WetDryChain::sleep (juce::AudioBuffer<float>& buffer, Layout layout) noexcept
{
    const auto numSamples = buffer.getNumSamples();
    sleepGate.sleep (lowPassFilters, numSamples);

    if (! bypassFade.isBypassing())
        buffer.clear (0, numSamples);
    else if (layout.ins == 1 && layout.outs == 2)
        buffer.copyFrom (1, 0, buffer, 0, 0, numSamples);

    meter.fall (numSamples);
}

void WetDryChain::processRun (juce::AudioBuffer<float>& buffer, Layout layout, const Targets& targets, int start, int numSamples) noexcept
{
    if (bypassFade.isBypassing() && isSettledAt (targets.mix, targets.wetGain))
        return processBypassing (buffer, layout, targets.meterOnOutput, start, numSamples);

    const auto stereoIn = layout.ins == 2;
    dryBuffer.copyFrom (0, 0, buffer, 0, start, numSamples);

    if (stereoIn)
        dryBuffer.copyFrom (1, 0, buffer, 1, start, numSamples);

    auto* left = buffer.getWritePointer (0, start);
    auto* outRight = layout.outs == 2 ? buffer.getWritePointer (1, start) : nullptr;
    convolverL.process (left, left, (size_t) numSamples);

    // Two inputs with one output leave no place for a right wet signal.
    if (stereoIn && outRight != nullptr)
        convolverR.process (outRight, outRight, (size_t) numSamples);

    const auto* dryLeft = dryBuffer.getReadPointer (0);
    const auto* dryRight = stereoIn ? dryBuffer.getReadPointer (1) : nullptr;
    const auto fading = ! bypassFade.isProcessing();
    const BlendBlock block { left, outRight, dryLeft, dryRight, targets.mix, targets.wetGain, numSamples };
    filterAndBlend (block, MeterTap::inBlend (targets.meterOnOutput, fading, stereoIn, block.isStereo()));

    if (! fading)
        return;

    // With one input both outputs fade to it, as both carry its blend.
    bypassFade.apply (left, outRight, dryLeft, dryRight != nullptr ? dryRight : dryLeft, numSamples);
    MeterTap::afterFade (meter, targets.meterOnOutput, left, dryRight != nullptr ? outRight : nullptr, numSamples);
}

// Fully bypassed with nothing moving, the output is the input as it stands. The convolvers and
// filters still run on it, into the dry copy's storage, so a return fades into a never-bypassed
// run's output; the blend and the fade are left out.
void WetDryChain::processBypassing (juce::AudioBuffer<float>& buffer, Layout layout, bool meterOnOutput, int start, int numSamples) noexcept
{
    const auto stereoIn = layout.ins == 2;
    const auto stereoWet = stereoIn && layout.outs == 2;
    const auto* left = buffer.getReadPointer (0, start);
    const auto* right = stereoIn ? buffer.getReadPointer (1, start) : nullptr;
    auto* wetLeft = dryBuffer.getWritePointer (0);
    auto* wetRight = stereoWet ? dryBuffer.getWritePointer (1) : wetLeft;
    convolverL.process (left, wetLeft, (size_t) numSamples);

    if (stereoWet)
        convolverR.process (right, wetRight, (size_t) numSamples);

    // The filters step in the meter's loop, so their recursions overlap as in the blend's.
    const auto filters = lowPassFilters;
    auto state = filters.getState();

    MeterTap::bypassed (meter, meterOnOutput, layout.outs == 2, left, right, numSamples, [&] (int i)
                        { filters.step (ChainVectors::loadPair (wetLeft + i, wetRight + i), state); });

    lowPassFilters.setState (state, stereoWet);
    lowPassFilters.flushState();

    // With one input both outputs carry it.
    if (layout.ins == 1 && layout.outs == 2)
        buffer.copyFrom (1, start, buffer, 0, start, numSamples);
}

// Each pairing of a blend's width with a meter source MeterTap::inBlend gives is a loop of its own.
void WetDryChain::filterAndBlend (const BlendBlock& block, MeterTap::Source meterSource) noexcept
{
    using Source = MeterTap::Source;
    const auto stereo = block.isStereo();

    switch (meterSource)
    {
        case Source::dryLeft:
            filterAndBlendAs<false, Source::dryLeft> (block);
            break;
        case Source::dryMean:
            stereo ? filterAndBlendAs<true, Source::dryMean> (block) : filterAndBlendAs<false, Source::dryMean> (block);
            break;
        case Source::outputLeft:
            filterAndBlendAs<false, Source::outputLeft> (block);
            break;
        case Source::outputMean:
            filterAndBlendAs<true, Source::outputMean> (block);
            break;
        case Source::none:
            stereo ? filterAndBlendAs<true, Source::none> (block) : filterAndBlendAs<false, Source::none> (block);
            break;
    }

    // With one input the right output carries the same blend as the left, centred.
    if (! stereo && block.right != nullptr)
        std::copy (block.left, block.left + block.numSamples, block.right);
}

template <bool stereo, MeterTap::Source meterSource>
void WetDryChain::filterAndBlendAs (const BlendBlock& block) noexcept
{
    if (isSettledAt (block.mix, block.wetGain))
        filterAndBlendSamples<stereo, meterSource, false> (block);
    else
        filterAndBlendMoving<stereo, meterSource> (block);
}

template <bool stereo, MeterTap::Source meterSource>
void WetDryChain::filterAndBlendMoving (const BlendBlock& block) noexcept
{
    // The gains move every sample; a gliding cut-off moves the coefficients every glide step.
    for (int start = 0; start < block.numSamples;)
    {
        const auto rest = block.numSamples - start;
        const auto length = lowPassGlide.isGliding() ? lowPassGlide.advance (lowPassFilters, rest) : rest;
        filterAndBlendSamples<stereo, meterSource, true> (block.part (start, length));
        start += length;
    }
}

WetDryChain::BlendBlock WetDryChain::BlendBlock::part (int start, int length) const noexcept
{
    const auto offset = [start] (auto* pointer)
    { return pointer != nullptr ? pointer + start : nullptr; };

    return { offset (left), offset (right), offset (dryLeft), offset (dryRight), mix, wetGain, length };
}

bool WetDryChain::BlendBlock::isStereo() const noexcept
{
    return dryRight != nullptr && right != nullptr;
}

template <bool stereo, MeterTap::Source meterSource, bool smoothing>
void WetDryChain::filterAndBlendSamples (const BlendBlock& block) noexcept
{
    // One pass per sample: the filters, the smoothers and the meter's follower are recursions
    // whose latencies overlap only side by side. What the loop reads lives in local copies, which
    // stay in registers; members would be reloaded after every store through the sample pointers.
    const auto filters = lowPassFilters;
    const auto smoother = mixSmoother;
    const auto gainSmoother = wetGainSmoother;
    auto filterState = filters.getState();
    auto smootherState = smoother.getState();
    auto gainState = gainSmoother.getState();
    const auto heldMix = (float) smoother.nextOutput (block.mix);
    // Settled, the gain is the block's own value exactly, not the smoother's approach to it.
    using V = ChainVectors;
    const auto heldGain = V::floats (block.wetGain);

    // Left and right share the lanes of one vector. A mono block runs its channel through both
    // lanes and keeps the first.
    auto* const left = block.left;
    auto* const right = stereo ? block.right : block.left;
    const auto* const dryLeft = block.dryLeft;
    const auto* const dryRight = stereo ? block.dryRight : block.dryLeft;

    MeterTap::blend<meterSource> (meter, block.dryLeft, block.dryRight, block.numSamples, [&] (int i)
                                  {
                                      const auto wetWeight = V::floats (smoothing ? (float) smoother.step (block.mix, smootherState) : heldMix);
                                      const auto wetGain = smoothing ? V::floats ((float) gainSmoother.step ((double) block.wetGain, gainState)) : heldGain;
                                      const auto dryWeight = V::sub (V::floats (2.0f), wetWeight);
                                      const auto wet = V::mul (filters.step (V::loadPair (left + i, right + i), filterState), wetGain);
                                      const auto out = V::add (V::mul (dryWeight, V::loadPair (dryLeft + i, dryRight + i)), V::mul (wetWeight, wet));
                                      const MeterTap::Output output { V::left (out), V::right (out) };
                                      left[i] = output.left;

                                      if constexpr (stereo)
                                          right[i] = output.right;

                                      return output; });

    lowPassFilters.setState (filterState, stereo);
    lowPassFilters.flushState();
    mixSmoother.setState (smootherState);
    wetGainSmoother.setState (gainState);
}
