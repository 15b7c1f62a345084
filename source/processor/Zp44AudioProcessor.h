#pragma once

#include "CustomAudioParameterDoubleLog.h"
#include "CustomAudioParameterFloat.h"
#include "ImpulseResponseBank.h"
#include "LevelMeter.h"
#include "ParameterTable.h"
#include "WetDryChain.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <limits>
#include <string_view>
#include <vector>

/** The plug-in's processor: the host's side of the chain. It owns the parameters and their change
    flag, the state, the preparation and the embedded responses, and hands every block to the
    WetDryChain with the values it heads for. It has no window, so a program that only processes
    audio carries none of the editor's pictures; hosts get Zp44PluginProcessor, which adds the window. */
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

private:
    // The parameters of the table, in its order, created first so that the names below find them.
    const std::vector<CustomAudioParameterGeneral*> tableParameters;

public:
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

    // The top of Amount's range, in decibels: the largest wet gain at every rate.
    static constexpr float amountTopDb = (float) ParameterTable::entries[ParameterTable::indexOf ("AMOUNT")].maximum;

    std::vector<CustomAudioParameterGeneral*> addTableParameters();

    template <typename Parameter>
    Parameter* tableParameter (std::string_view stateId) const;

    std::function<void()> makeChangeCallback();
    static bool isAcceptedSampleRate (double sampleRate);
    void loadImpulseResponseFor (double sampleRate);
    double lowPassCutOffFor (double sampleRate) const;

    void process (juce::AudioBuffer<float>& buffer, bool bypassed) noexcept;
    float wetGainForBlock() noexcept;
    static float wetGainFor (double sampleRate, float amountDb) noexcept;

    double loadedSampleRate = 0.0;
    WetDryChain chain;
    // The last block's wet gain and the Amount and rate it was worked out for; none before the first.
    float blockAmountDb = std::numeric_limits<float>::quiet_NaN();
    double blockSampleRate = 0.0;
    float blockWetGain = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Zp44AudioProcessor)
};
