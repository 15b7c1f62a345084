#include "Zp44AudioProcessor.h"

#include "StateBlock.h"

#include <algorithm>
#include <utility>
#include <cmath>
#include <emmintrin.h>

namespace
{
// The bilinear transform maps half the sample rate to an infinite cut-off; at 0.49 x rate the
// Butterworth still passes 0.4 x rate within 0.001 dB, so a cut-off above the ceiling sounds as intended.
constexpr double cutOffCeiling = 0.49;

// The dry copy reserves the announced block size, at least smallestDryReserve and at most this.
constexpr int largestReservedBlock = 65536;

// Mix keeps its 100 Hz smoother. The wet gain follows Amount through a 30 Hz one, which settles
// within about 30 ms and leaves the steps of automation arriving once per block at 2048
// samples below -110 dB above 1 kHz.
constexpr double mixSmootherCutOff = 100.0;
constexpr double wetGainSmootherCutOff = 30.0;

template <typename Parameter>
Parameter* addOwnedParameter (juce::AudioProcessor& processor, std::unique_ptr<Parameter> parameter)
{
    auto* raw = parameter.get();
    processor.addParameter (parameter.release());
    return raw;
}

// A float is infinite or NaN when all its exponent bits are set.
__m128 zeroIfNotFinite (__m128 samples) noexcept
{
    const auto exponent = _mm_set1_epi32 (0x7f800000);
    const auto notFinite = _mm_cmpeq_epi32 (_mm_and_si128 (_mm_castps_si128 (samples), exponent), exponent);
    return _mm_andnot_ps (_mm_castsi128_ps (notFinite), samples);
}

__m128 loadPair (const float* left, const float* right) noexcept
{
    return _mm_unpacklo_ps (_mm_load_ss (left), _mm_load_ss (right));
}

// A host may hand over NaN or infinite samples; inside the filters' feedback they would
// silence the plug-in for good, so they count as silence.
void replaceNonFiniteSamples (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples) noexcept
{
    for (int channel = 0; channel < numChannels; ++channel)
    {
        auto* samples = buffer.getWritePointer (channel);
        int i = 0;

        for (; i + 4 <= numSamples; i += 4)
            _mm_storeu_ps (samples + i, zeroIfNotFinite (_mm_loadu_ps (samples + i)));

        for (; i < numSamples; ++i)
            _mm_store_ss (samples + i, zeroIfNotFinite (_mm_load_ss (samples + i)));
    }
}
} // namespace

Zp44AudioProcessor::Zp44AudioProcessor()
    : amountParam (addOwnedParameter (*this, std::make_unique<CustomAudioParameterFloat> ("AMOUNT", "Amount", -96.0f, 0.0f, -6.0f, -6.0f, makeChangeCallback(), "dB")))
    , lowPassParam (addOwnedParameter (*this, std::make_unique<CustomAudioParameterDoubleLog> ("LP", "LowPass", 10.0, 20000.0, 20000.0, 20000.0, makeChangeCallback(), "Hz")))
    , mixParam (addOwnedParameter (*this, std::make_unique<CustomAudioParameterFloat> ("MIX", "Mix", 0.0f, 2.0f, 1.0f, 1.0f, makeChangeCallback(), "%")))
{
}

Zp44AudioProcessor::~Zp44AudioProcessor() = default;

const juce::String Zp44AudioProcessor::getName() const
{
    return "ZP44";
}

void Zp44AudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    if (! isAcceptedSampleRate (sampleRate))
        return;

    lowPassGlide.jumpTo (lowPassFilters, sampleRate, lowPassCutOffFor (sampleRate));

    // A reload restarts the convolvers from silence, so the same rate keeps the tail ringing.
    if (sampleRate != loadedSampleRate)
        loadImpulseResponseFor (sampleRate);

    meter.prepare (sampleRate);
    mixSmoother.setCutOff (sampleRate, mixSmootherCutOff);
    wetGainSmoother.setCutOff (sampleRate, wetGainSmootherCutOff);
    bypassFade.prepare (sampleRate);
    startsAtTargets = true;

    // Reserving the dry copy here keeps processBlock free of allocation whatever the block size.
    dryBuffer.setSize (2, juce::jlimit (smallestDryReserve, largestReservedBlock, maximumExpectedSamplesPerBlock), false, false, true);
}

void Zp44AudioProcessor::releaseResources()
{
}

void Zp44AudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    process (buffer, false);
}

void Zp44AudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    process (buffer, true);
}

void Zp44AudioProcessor::process (juce::AudioBuffer<float>& buffer, bool bypassed) noexcept
{
    juce::ScopedNoDenormals noDenormals;

    const auto numSamples = buffer.getNumSamples();
    const auto ins = getTotalNumInputChannels();
    const auto outs = getTotalNumOutputChannels();

    for (auto channel = ins; channel < outs; ++channel)
        buffer.clear (channel, 0, numSamples);

    if (parametersChanged.exchange (false, std::memory_order_acquire))
        updateLowPassFilters();

    bypassFade.setBypassed (bypassed);

    if (std::exchange (startsAtTargets, false))
        startAtTargets();

    if (buffer.getNumChannels() == 0)
        return;

    replaceNonFiniteSamples (buffer, juce::jmin (ins, buffer.getNumChannels()), numSamples);

    // A block longer than the dry copy's reserve goes through in runs of the reserve's length.
    const auto runLength = dryBuffer.getNumSamples();

    for (int start = 0; start < numSamples; start += runLength)
        processRun (buffer, start, juce::jmin (runLength, numSamples - start));
}

// A preparation is a fresh start: a host that sets the parameters and its bypass before playing
// expects them from the first sample, not a glide from what the processor held before.
void Zp44AudioProcessor::startAtTargets() noexcept
{
    const auto sampleRate = getSampleRate();

    if (isAcceptedSampleRate (sampleRate))
        lowPassGlide.jumpTo (lowPassFilters, sampleRate, lowPassCutOffFor (sampleRate));

    wetGainSmoother.settleAt ((double) computeWetGain());
    mixSmoother.settleAt ((double) mixParam->get());
    bypassFade.jumpToTarget();
}

void Zp44AudioProcessor::processRun (juce::AudioBuffer<float>& buffer, int start, int numSamples) noexcept
{
    const auto stereoIn = getTotalNumInputChannels() == 2;
    dryBuffer.copyFrom (0, 0, buffer, 0, start, numSamples);

    if (stereoIn)
        dryBuffer.copyFrom (1, 0, buffer, 1, start, numSamples);

    auto* left = buffer.getWritePointer (0, start);
    auto* outRight = getTotalNumOutputChannels() == 2 ? buffer.getWritePointer (1, start) : nullptr;
    convolverL.process (left, left, (size_t) numSamples);

    // Two inputs with one output leave no place for a right wet signal.
    if (stereoIn && outRight != nullptr)
        convolverR.process (outRight, outRight, (size_t) numSamples);

    const auto* dryLeft = dryBuffer.getReadPointer (0);
    const auto* dryRight = stereoIn ? dryBuffer.getReadPointer (1) : nullptr;
    const auto meterOnOutput = meterSourceIsOutput.load (std::memory_order_relaxed) != 0;
    const auto fading = ! bypassFade.isProcessing();

    // While bypassed or fading, a meter on the output follows what leaves the plug-in: the
    // blend after the fade.
    filterAndBlend (left, outRight, dryLeft, dryRight, numSamples, ! (fading && meterOnOutput));

    if (! fading)
        return;

    // With one input both outputs fade to it, as both carry its blend.
    bypassFade.apply (left, outRight, dryLeft, dryRight != nullptr ? dryRight : dryLeft, numSamples);

    if (meterOnOutput)
        meter.followBlock (left, dryRight != nullptr ? outRight : nullptr, numSamples);
}

double Zp44AudioProcessor::getTailLengthSeconds() const
{
    // The embedded response rings for 107.4 ms at every rate; a host that stops feeding a silent
    // plug-in sooner would cut its 68 Hz resonance short.
    return 0.1074;
}

bool Zp44AudioProcessor::acceptsMidi() const
{
    return false;
}

bool Zp44AudioProcessor::producesMidi() const
{
    return false;
}

juce::AudioProcessorEditor* Zp44AudioProcessor::createEditor()
{
    return nullptr;
}

bool Zp44AudioProcessor::hasEditor() const
{
    return false;
}

int Zp44AudioProcessor::getNumPrograms()
{
    return 1;
}

int Zp44AudioProcessor::getCurrentProgram()
{
    return 0;
}

void Zp44AudioProcessor::setCurrentProgram (int)
{
}

const juce::String Zp44AudioProcessor::getProgramName (int)
{
    // VST3 and LV2 hosts list the program by its name, and Steinberg's validator refuses an empty one.
    if (wrapperType == wrapperType_VST3 || wrapperType == wrapperType_LV2)
        return "Default";

    return {};
}

void Zp44AudioProcessor::changeProgramName (int, const juce::String&)
{
}

void Zp44AudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    std::vector<StateBlock::Value> values;

    for (auto* parameter : getGeneralParameters())
        values.emplace_back (parameter->paramID, (double) parameter->getValue());

    StateBlock::write (values, destData);
}

void Zp44AudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto parameters = getGeneralParameters();
    juce::StringArray ids;

    for (auto* parameter : parameters)
        ids.add (parameter->paramID);

    const auto stored = StateBlock::read (data, sizeInBytes, ids);

    if (! stored.has_value())
        return;

    // A value the block lacks is applied again as it is, so the host hears of every parameter.
    for (size_t i = 0; i < parameters.size(); ++i)
        parameters[i]->setValueNotifyingHost ((float) (*stored)[i].value_or ((double) parameters[i]->getValue()));

    parametersChanged.store (true, std::memory_order_release);
}

void Zp44AudioProcessor::updateLowPassFilters()
{
    const auto sampleRate = getSampleRate();

    if (isAcceptedSampleRate (sampleRate))
        lowPassGlide.glideTo (lowPassFilters, sampleRate, lowPassCutOffFor (sampleRate));
}

void Zp44AudioProcessor::setMeterSourceIsOutput (int value)
{
    meterSourceIsOutput.store (value, std::memory_order_relaxed);
}

float Zp44AudioProcessor::getMeterLevelDb() const
{
    return meter.getLevelDb();
}

std::vector<CustomAudioParameterGeneral*> Zp44AudioProcessor::getGeneralParameters() const
{
    std::vector<CustomAudioParameterGeneral*> general;

    for (auto* parameter : getParameters())
        if (auto* p = dynamic_cast<CustomAudioParameterGeneral*> (parameter))
            general.push_back (p);

    return general;
}

std::function<void()> Zp44AudioProcessor::makeChangeCallback()
{
    // Only raises the flag: the callback may run on any thread, the audio thread included. The
    // release pairs with the audio thread's acquire, so a block that sees the flag sees the value.
    return [this]
    { parametersChanged.store (true, std::memory_order_release); };
}

bool Zp44AudioProcessor::isAcceptedSampleRate (double sampleRate)
{
    return sampleRate >= lowestSampleRate && sampleRate <= highestSampleRate;
}

void Zp44AudioProcessor::loadImpulseResponse (const float* samples, int numSamples)
{
    convolverL.reset();
    convolverL.init (64, samples, (size_t) numSamples);
    convolverR.reset();
    convolverR.init (64, samples, (size_t) numSamples);
}

void Zp44AudioProcessor::loadImpulseResponseFor (double sampleRate)
{
    irBank.load (sampleRate, irBuffer);
    loadImpulseResponse (irBuffer.getReadPointer (0), irBuffer.getNumSamples());
    loadedSampleRate = sampleRate;
}

double Zp44AudioProcessor::lowPassCutOffFor (double sampleRate) const
{
    return juce::jmin (lowPassParam->get(), cutOffCeiling * sampleRate);
}

void Zp44AudioProcessor::filterAndBlend (float* left, float* outRight, const float* dryLeft, const float* dryRight, int numSamples, bool meterInLoop) noexcept
{
    // Mix, Amount and the meter switch are read once per block: a change made by another thread
    // during a block takes effect with the next one.
    const BlendBlock block { left, outRight, dryLeft, dryRight, (double) mixParam->get(), computeWetGain(), numSamples };
    const auto stereo = dryRight != nullptr && outRight != nullptr;
    const auto onOutput = meterSourceIsOutput.load (std::memory_order_relaxed) != 0;

    if (! meterInLoop && stereo)
        filterAndBlendAs<true, MeterInput::none> (block);
    else if (! meterInLoop)
        filterAndBlendAs<false, MeterInput::none> (block);
    else if (stereo && onOutput)
        filterAndBlendAs<true, MeterInput::outputMean> (block);
    else if (stereo)
        filterAndBlendAs<true, MeterInput::dryMean> (block);
    else if (onOutput)
        filterAndBlendAs<false, MeterInput::outputLeft> (block);
    else if (dryRight != nullptr)
        filterAndBlendAs<false, MeterInput::dryMean> (block);
    else
        filterAndBlendAs<false, MeterInput::dryLeft> (block);

    // With one input the right output carries the same blend as the left, centred.
    if (! stereo && outRight != nullptr)
        std::copy (left, left + numSamples, outRight);
}

template <bool stereo, Zp44AudioProcessor::MeterInput meterInput>
void Zp44AudioProcessor::filterAndBlendAs (const BlendBlock& block) noexcept
{
    if (mixSmoother.isSettledAt (block.mix) && wetGainSmoother.isSettledAt ((double) block.wetGain) && ! lowPassGlide.isGliding())
        filterAndBlendSamples<stereo, meterInput, false> (block);
    else
        filterAndBlendMoving<stereo, meterInput> (block);
}

template <bool stereo, Zp44AudioProcessor::MeterInput meterInput>
void Zp44AudioProcessor::filterAndBlendMoving (const BlendBlock& block) noexcept
{
    // The gains move every sample; a gliding cut-off moves the coefficients every glide step.
    for (int start = 0; start < block.numSamples;)
    {
        const auto rest = block.numSamples - start;
        const auto length = lowPassGlide.isGliding() ? lowPassGlide.advance (lowPassFilters, rest) : rest;
        filterAndBlendSamples<stereo, meterInput, true> (block.part (start, length));
        start += length;
    }
}

Zp44AudioProcessor::BlendBlock Zp44AudioProcessor::BlendBlock::part (int start, int length) const noexcept
{
    const auto offset = [start] (auto* pointer)
    { return pointer != nullptr ? pointer + start : nullptr; };

    return { offset (left), offset (right), offset (dryLeft), offset (dryRight), mix, wetGain, length };
}

template <bool stereo, Zp44AudioProcessor::MeterInput meterInput, bool smoothing>
void Zp44AudioProcessor::filterAndBlendSamples (const BlendBlock& block) noexcept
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
    const auto heldGain = _mm_set1_ps (block.wetGain);
    const auto follower = meter.getFollower();
    auto envelope = meter.getEnvelope();

    // Left and right share the lanes of one vector. A mono block runs its channel through both
    // lanes and keeps the first.
    auto* const left = block.left;
    auto* const right = stereo ? block.right : block.left;
    const auto* const dryLeft = block.dryLeft;
    const auto* const dryRight = stereo ? block.dryRight : block.dryLeft;

    // The history is written in runs that end where its ring wraps, so no sample checks the index.
    for (int start = 0; start < block.numSamples;)
    {
        const auto run = meterInput == MeterInput::none ? LevelMeter::Run { nullptr, block.numSamples - start } : meter.claimRun (block.numSamples - start);
        const auto end = start + run.length;
        auto* const history = run.history;

        for (int i = start; i < end; ++i)
        {
            const auto wetWeight = _mm_set1_ps (smoothing ? (float) smoother.step (block.mix, smootherState) : heldMix);
            const auto wetGain = smoothing ? _mm_set1_ps ((float) gainSmoother.step ((double) block.wetGain, gainState)) : heldGain;
            const auto dryWeight = _mm_sub_ps (_mm_set1_ps (2.0f), wetWeight);
            const auto wet = _mm_mul_ps (filters.step (loadPair (left + i, right + i), filterState), wetGain);
            const auto out = _mm_add_ps (_mm_mul_ps (dryWeight, loadPair (dryLeft + i, dryRight + i)), _mm_mul_ps (wetWeight, wet));
            const auto outRight = _mm_shuffle_ps (out, out, _MM_SHUFFLE (1, 1, 1, 1));
            _mm_store_ss (left + i, out);

            if constexpr (stereo)
                _mm_store_ss (right + i, outRight);

            if constexpr (meterInput != MeterInput::none)
            {
                const auto meterValue = meterInput == MeterInput::dryLeft      ? dryLeft[i]
                                        : meterInput == MeterInput::dryMean    ? (dryLeft[i] + block.dryRight[i]) * 0.5f
                                        : meterInput == MeterInput::outputLeft ? _mm_cvtss_f32 (out)
                                                                               : (_mm_cvtss_f32 (out) + _mm_cvtss_f32 (outRight)) * 0.5f;
                envelope = follower.follow (envelope, std::abs (meterValue));

                if (history != nullptr)
                    history[i - start].store (envelope, std::memory_order_relaxed);
            }
        }

        start = end;
    }

    lowPassFilters.setState (filterState, stereo);
    lowPassFilters.flushState();
    mixSmoother.setState (smootherState);
    wetGainSmoother.setState (gainState);

    if constexpr (meterInput != MeterInput::none)
        meter.setEnvelope (envelope);
}

float Zp44AudioProcessor::computeWetGain() const noexcept
{
    const auto sampleRate = getSampleRate();

    if (! isAcceptedSampleRate (sampleRate))
        return 0.0f;

    const auto gain = juce::Decibels::decibelsToGain (amountParam->get());
    return (44100.0f / (float) sampleRate) * (gain * 0.02f);
}
