#pragma once

#include "BypassFade.h"
#include "CustomAudioParameterDoubleLog.h"
#include "CustomAudioParameterFloat.h"
#include "FFTConvolver.h"
#include "ImpulseResponseBank.h"
#include "LevelMeter.h"
#include "LowPassGlide.h"
#include "LowPassPair.h"
#include "ValueSmoother.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <vector>

/** The plug-in's processor: convolves each block with the embedded impulse response,
    low-passes and scales that wet signal and blends it with the dry one, feeding a level meter.
    It has no window, so a program that only processes audio carries none of the editor's
    pictures; hosts get Zp44PluginProcessor, which adds the window. */
class Zp44AudioProcessor : public juce::AudioProcessor
{
public:
    Zp44AudioProcessor();
    ~Zp44AudioProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;

    /** The host's bypass, from every format's wrapper: the chain keeps running on the input, so a
        return to processing is the output of a never-bypassed run, and the output fades to the
        dry input and back. No bypass parameter is exposed, so the wrappers call this. */
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlockBypassed;
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    /** Points both low-pass filters at the LowPass value for the current sample rate: they glide
        there, or jump when nothing has been processed since the last preparation. */
    void updateLowPassFilters();

    /** Any nonzero value makes the meter follow the blended output, 0 the dry input. Any thread. */
    void setMeterSourceIsOutput (int value);

    /** The peak of the last 20 ms of the meter's envelope in decibels, -100 for silence or
        before the first preparation. Lock-free; called from the editor's timer. */
    float getMeterLevelDb() const;

    CustomAudioParameterFloat* const amountParam;
    CustomAudioParameterDoubleLog* const lowPassParam;
    CustomAudioParameterFloat* const mixParam;

    /** Set by every parameter change and state restore; the audio thread clears it. */
    std::atomic<bool> parametersChanged { false };

    /** 0: the meter follows the dry input; nonzero: the blended output. */
    std::atomic<int> meterSourceIsOutput { 0 };

private:
    friend class Zp44AudioProcessorTestAccess;

    // Sample rates prepareToPlay accepts: those the response bank serves; outside them the
    // filter and meter laws degenerate too.
    static constexpr double lowestSampleRate = ImpulseResponseBank::lowestSampleRate;
    static constexpr double highestSampleRate = ImpulseResponseBank::highestSampleRate;

    static_assert (LevelMeter::capacity >= (int) (highestSampleRate / 50.0), "the meter holds 20 ms at every accepted rate");

    std::function<void()> makeChangeCallback();
    static bool isAcceptedSampleRate (double sampleRate);
    void loadImpulseResponse (const float* samples, int numSamples);
    void loadImpulseResponseFor (double sampleRate);
    double lowPassCutOffFor (double sampleRate) const;
    std::vector<CustomAudioParameterGeneral*> getGeneralParameters() const;

    // What the meter follows in a block: one channel or the mean of two, dry or blended; or
    // nothing in the loop, when it follows the output after the bypass fade.
    enum class MeterInput
    {
        dryLeft,
        dryMean,
        outputLeft,
        outputMean,
        none
    };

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
    };

    void process (juce::AudioBuffer<float>& buffer, bool bypassed) noexcept;
    void startAtTargets() noexcept;
    void processRun (juce::AudioBuffer<float>& buffer, int start, int numSamples) noexcept;
    void filterAndBlend (float* left, float* outRight, const float* dryLeft, const float* dryRight, int numSamples, bool meterInLoop) noexcept;
    template <bool stereo, MeterInput meterInput>
    void filterAndBlendAs (const BlendBlock& block) noexcept;
    template <bool stereo, MeterInput meterInput>
    void filterAndBlendMoving (const BlendBlock& block) noexcept;
    template <bool stereo, MeterInput meterInput, bool smoothing>
    void filterAndBlendSamples (const BlendBlock& block) noexcept;
    float computeWetGain() const noexcept;

    ImpulseResponseBank irBank;
    juce::AudioBuffer<float> irBuffer;
    double loadedSampleRate = 0.0;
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

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Zp44AudioProcessor)
};
