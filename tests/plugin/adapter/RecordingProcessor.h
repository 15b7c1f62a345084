#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <string>
#include <vector>

/** A processor with a given number of parameters that records what an adapter asks of it: each
    block's length and whether it was bypassed, and the state it was handed. */
class RecordingProcessor final : public juce::AudioProcessor
{
public:
    explicit RecordingProcessor (int numParameters);

    struct Block
    {
        int numSamples;
        bool bypassed;
        float firstSample;
    };

    std::vector<Block> blocks;
    std::function<void (const Block&)> onBlock;
    std::string state = "state";
    std::string restored;
    std::function<void()> onRestore;

    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override;
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override;
    void getStateInformation (juce::MemoryBlock& block) override;
    void setStateInformation (const void* data, int size) override;

    const juce::String getName() const override { return "Recording"; }
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

private:
    void record (const juce::AudioBuffer<float>& buffer, bool bypassed);
};
