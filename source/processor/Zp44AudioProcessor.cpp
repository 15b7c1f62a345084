#include "Zp44AudioProcessor.h"

#include "StateBlock.h"

namespace
{
// The bilinear transform maps half the sample rate to an infinite cut-off; at 0.49 x rate the
// Butterworth still passes 0.4 x rate within 0.001 dB, so a cut-off above the ceiling sounds as intended.
constexpr double cutOffCeiling = 0.49;
} // namespace

Zp44AudioProcessor::Zp44AudioProcessor()
    : tableParameters (addTableParameters())
    , amountParam (tableParameter<CustomAudioParameterFloat> ("AMOUNT"))
    , lowPassParam (tableParameter<CustomAudioParameterDoubleLog> ("LP"))
    , mixParam (tableParameter<CustomAudioParameterFloat> ("MIX"))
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

    // A reload restarts the convolvers from silence, so the same rate keeps the tail ringing.
    if (sampleRate != loadedSampleRate)
        loadImpulseResponseFor (sampleRate);

    chain.prepare (sampleRate, maximumExpectedSamplesPerBlock, lowPassCutOffFor (sampleRate), wetGainFor (sampleRate, amountTopDb));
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

    if (parametersChanged.exchange (false, std::memory_order_acquire))
        updateLowPassFilters();

    // Mix, Amount and the meter switch are read once per block: a change made by another thread
    // during a block takes effect with the next one.
    const WetDryChain::Targets targets { (double) mixParam->get(), wetGainForBlock(), meterSourceIsOutput.load (std::memory_order_relaxed) != 0 };
    chain.process (buffer, { getTotalNumInputChannels(), getTotalNumOutputChannels() }, targets, bypassed);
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

    for (size_t i = 0; i < ParameterTable::entries.size(); ++i)
        values.emplace_back (ParameterTable::entries[i].stateId, (double) tableParameters[i]->getValue());

    StateBlock::write (values, destData);
}

void Zp44AudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    juce::StringArray ids;

    for (const auto& entry : ParameterTable::entries)
        ids.add (entry.stateId);

    const auto stored = StateBlock::read (data, sizeInBytes, ids);

    if (! stored.has_value())
        return;

    // A value the block lacks is applied again as it is, so the host hears of every parameter.
    for (size_t i = 0; i < tableParameters.size(); ++i)
        tableParameters[i]->setValueNotifyingHost ((float) (*stored)[i].value_or ((double) tableParameters[i]->getValue()));

    parametersChanged.store (true, std::memory_order_release);
}

void Zp44AudioProcessor::updateLowPassFilters()
{
    const auto sampleRate = getSampleRate();

    if (isAcceptedSampleRate (sampleRate))
        chain.glideLowPassTo (sampleRate, lowPassCutOffFor (sampleRate));
}

void Zp44AudioProcessor::setMeterSourceIsOutput (int value)
{
    meterSourceIsOutput.store (value, std::memory_order_relaxed);
}

float Zp44AudioProcessor::getMeterLevelDb() const
{
    return chain.getMeter().getLevelDb();
}

std::vector<CustomAudioParameterGeneral*> Zp44AudioProcessor::addTableParameters()
{
    std::vector<CustomAudioParameterGeneral*> added;

    // The base class's list owns them and numbers them in the table's order, which hosts see.
    for (const auto& entry : ParameterTable::entries)
    {
        auto parameter = ParameterTable::createParameter (entry, makeChangeCallback());
        added.push_back (parameter.get());
        addParameter (parameter.release());
    }

    return added;
}

template <typename Parameter>
Parameter* Zp44AudioProcessor::tableParameter (std::string_view stateId) const
{
    auto* parameter = dynamic_cast<Parameter*> (tableParameters.at (ParameterTable::indexOf (stateId)));
    // The table's law names the class; a mismatch here is a programming error caught by every test.
    jassert (parameter != nullptr);
    return parameter;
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

void Zp44AudioProcessor::loadImpulseResponseFor (double sampleRate)
{
    chain.loadImpulseResponse (ImpulseResponseBank::shareSpectra (sampleRate, WetDryChain::convolverPartition));
    loadedSampleRate = sampleRate;
}

double Zp44AudioProcessor::lowPassCutOffFor (double sampleRate) const
{
    return juce::jmin (lowPassParam->get(), cutOffCeiling * sampleRate);
}

// Amount moves seldom and its decibels cost a power: the gain is worked out again only when
// Amount or the rate has changed since the last block.
float Zp44AudioProcessor::wetGainForBlock() noexcept
{
    const auto sampleRate = getSampleRate();
    const auto amountDb = amountParam->get();

    if (amountDb != blockAmountDb || sampleRate != blockSampleRate)
    {
        blockAmountDb = amountDb;
        blockSampleRate = sampleRate;
        blockWetGain = wetGainFor (sampleRate, amountDb);
    }

    return blockWetGain;
}

float Zp44AudioProcessor::wetGainFor (double sampleRate, float amountDb) noexcept
{
    if (! isAcceptedSampleRate (sampleRate))
        return 0.0f;

    return (44100.0f / (float) sampleRate) * (juce::Decibels::decibelsToGain (amountDb) * 0.02f);
}
