#include "Zp44AudioProcessor.h"

#include "Zp44AudioProcessorEditor.h"

#include <charconv>
#include <cmath>

namespace
{
// makeLowPass turns unstable at half the sample rate; at 0.49 x rate the Butterworth still
// passes 0.4 x rate within 0.001 dB, so a cut-off above the ceiling sounds as intended.
constexpr double cutOffCeiling = 0.49;

// Dry storage reserved in prepareToPlay; larger announced blocks are resized on arrival.
constexpr int largestReservedBlock = 65536;

constexpr juce::uint32 xmlStateMagic = 0x21324356;

juce::IIRCoefficients makeLowPassBelowNyquist (double sampleRate, double cutOff)
{
    return juce::IIRCoefficients::makeLowPass (sampleRate, juce::jmin (cutOff, cutOffCeiling * sampleRate));
}

template <typename Parameter>
Parameter* addOwnedParameter (juce::AudioProcessor& processor, std::unique_ptr<Parameter> parameter)
{
    auto* raw = parameter.get();
    processor.addParameter (parameter.release());
    return raw;
}

// The stored text of a normalised value: general notation, 20 significant digits, trailing
// zeros dropped, independent of the locale. juce::String (double) would write 1 as "1.0".
juce::String formatStateNumber (double value)
{
    char text[64];
    const auto result = std::to_chars (std::begin (text), std::end (text), value, std::chars_format::general, 20);
    return juce::String (text, (size_t) (result.ptr - text));
}

// The meter's one-pole follower: fast rise, slow fall.
float followEnvelope (float envelope, float magnitude, float attack, float release) noexcept
{
    const auto coefficient = magnitude > envelope ? attack : release;
    return (1.0f - coefficient) * magnitude + coefficient * envelope;
}

// A host may hand over NaN or infinite samples; inside the filters' feedback they would
// silence the plug-in for good, so they count as silence.
void replaceNonFiniteSamples (juce::AudioBuffer<float>& buffer, int numChannels, int numSamples)
{
    for (int channel = 0; channel < numChannels; ++channel)
    {
        auto* samples = buffer.getWritePointer (channel);

        for (int i = 0; i < numSamples; ++i)
            if (! std::isfinite (samples[i]))
                samples[i] = 0.0f;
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

    setLowPassCoefficients (sampleRate);

    // A reload restarts the convolvers from silence, so the same rate keeps the tail ringing.
    if (sampleRate != loadedSampleRate)
        loadImpulseResponseFor (sampleRate);

    prepareMeter (sampleRate);
    mixSmoother.setCoefficients (juce::IIRCoefficients::makeLowPass (sampleRate, 100.0));

    // Reserving the dry copy here keeps processBlock free of allocation for every block up to
    // the announced size.
    const auto channels = juce::jmax (2, getTotalNumInputChannels(), getTotalNumOutputChannels());
    dryBuffer.setSize (channels, juce::jlimit (0, largestReservedBlock, maximumExpectedSamplesPerBlock), false, false, true);
}

void Zp44AudioProcessor::releaseResources()
{
}

void Zp44AudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const auto numSamples = buffer.getNumSamples();
    const auto ins = getTotalNumInputChannels();
    const auto outs = getTotalNumOutputChannels();

    for (auto channel = ins; channel < outs; ++channel)
        buffer.clear (channel, 0, numSamples);

    if (parametersChanged.exchange (false, std::memory_order_relaxed))
        updateLowPassFilters();

    if (buffer.getNumChannels() == 0)
        return;

    replaceNonFiniteSamples (buffer, juce::jmin (ins, buffer.getNumChannels()), numSamples);

    const auto stereoIn = ins == 2;
    dryBuffer.setSize (buffer.getNumChannels(), numSamples, false, false, true);
    dryBuffer.copyFrom (0, 0, buffer, 0, 0, numSamples);

    if (stereoIn)
        dryBuffer.copyFrom (1, 0, buffer, 1, 0, numSamples);

    auto* left = buffer.getWritePointer (0);
    auto* outRight = outs == 2 ? buffer.getWritePointer (1) : nullptr;
    convolverL.process (left, left, (size_t) numSamples);

    // Two inputs with one output leave no place for a right wet signal.
    if (stereoIn && outRight != nullptr)
        convolverR.process (outRight, outRight, (size_t) numSamples);

    filterAndBlend (left, outRight, dryBuffer.getReadPointer (0), stereoIn ? dryBuffer.getReadPointer (1) : nullptr, numSamples);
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
    return new Zp44AudioProcessorEditor (*this);
}

bool Zp44AudioProcessor::hasEditor() const
{
    return true;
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
    juce::XmlElement element ("ZP44");

    for (auto* parameter : getParameters())
        if (auto* general = dynamic_cast<CustomAudioParameterGeneral*> (parameter))
            element.setAttribute (general->paramID, formatStateNumber ((double) general->getValue()));

    // JUCE's copyXmlToBinary would put an XML declaration in front; the stored block has none.
    const auto text = element.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
    const auto textBytes = text.getNumBytesAsUTF8();

    juce::MemoryOutputStream out (destData, false);
    out.writeInt ((int) xmlStateMagic);
    out.writeInt ((int) textBytes);
    out.write (text.toRawUTF8(), textBytes);
    out.writeByte (0);
}

void Zp44AudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr)
        return;

    const auto element = getXmlFromBinary (data, sizeInBytes);

    if (element != nullptr && element->getTagName().equalsIgnoreCase ("ZP44"))
        readStateElement (*element);
}

void Zp44AudioProcessor::updateLowPassFilters()
{
    const auto sampleRate = getSampleRate();

    if (isAcceptedSampleRate (sampleRate))
        setLowPassCoefficients (sampleRate);
}

void Zp44AudioProcessor::setMeterSourceIsOutput (int value)
{
    meterSourceIsOutput.store (value, std::memory_order_relaxed);
}

float Zp44AudioProcessor::getMeterLevelDb() const
{
    const auto length = meterLength.load (std::memory_order_relaxed);
    auto peak = 0.0f;

    for (int i = 0; i < length; ++i)
        peak = juce::jmax (peak, std::abs (meterHistory[(size_t) i].load (std::memory_order_relaxed)));

    return juce::Decibels::gainToDecibels (peak);
}

std::function<void()> Zp44AudioProcessor::makeChangeCallback()
{
    // Only raises the flag: the callback may run on any thread, the audio thread included.
    return [this]
    { parametersChanged.store (true, std::memory_order_relaxed); };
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

void Zp44AudioProcessor::setLowPassCoefficients (double sampleRate)
{
    lowPassFilterL.setCoefficients (makeLowPassBelowNyquist (sampleRate, lowPassParam->get()));
    lowPassFilterR.setCoefficients (makeLowPassBelowNyquist (sampleRate, lowPassParam->get()));
}

void Zp44AudioProcessor::prepareMeter (double sampleRate)
{
    const auto t = (1.0f / (float) sampleRate) * -6.2831855f * 1000.0f;
    meterAttack = std::exp (t / 0.1f);
    meterRelease = std::exp (t / 300.0f);

    const auto length = (int) (sampleRate / 50.0);
    jassert (length <= meterCapacity);

    for (int i = 0; i < length; ++i)
        meterHistory[(size_t) i].store (0.0f, std::memory_order_relaxed);

    meterLength.store (length, std::memory_order_relaxed);
    meterWriteIndex = 0;
}

void Zp44AudioProcessor::filterAndBlend (float* left, float* outRight, const float* dryLeft, const float* dryRight, int numSamples) noexcept
{
    // One pass per sample: the filters, the smoother and the meter's follower are recursions
    // whose latencies overlap only side by side. Their states live in local variables, which
    // stay in registers; members would be reloaded after every store through the sample pointers.
    auto lowPassStateL = lowPassFilterL.getState();
    auto lowPassStateR = lowPassFilterR.getState();
    auto smootherState = mixSmoother.getState();
    auto envelope = meterEnvelope;
    auto writeIndex = meterWriteIndex;
    const auto attack = meterAttack;
    const auto release = meterRelease;
    const auto historyLength = meterLength.load (std::memory_order_relaxed);
    const auto wetGain = computeWetGain();
    const auto stereo = dryRight != nullptr && outRight != nullptr;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto e = mixSmoother.stepRaw (mixParam->get(), smootherState);
        left[i] = (2.0f - e) * dryLeft[i] + e * (lowPassFilterL.step (left[i], lowPassStateL) * wetGain);

        // With one input the right output carries the same blend as the left, centred.
        if (stereo)
            outRight[i] = (2.0f - e) * dryRight[i] + e * (lowPassFilterR.step (outRight[i], lowPassStateR) * wetGain);
        else if (outRight != nullptr)
            outRight[i] = left[i];

        const auto meterInput = meterSourceIsOutput.load (std::memory_order_relaxed) != 0
                                    ? (outRight != nullptr ? (left[i] + outRight[i]) * 0.5f : left[i])
                                    : (dryRight != nullptr ? (dryLeft[i] + dryRight[i]) * 0.5f : dryLeft[i]);
        envelope = followEnvelope (envelope, std::abs (meterInput), attack, release);

        if (historyLength > 0)
        {
            meterHistory[(size_t) writeIndex].store (envelope, std::memory_order_relaxed);

            if (++writeIndex >= historyLength)
                writeIndex = 0;
        }
    }

    lowPassFilterL.setState (lowPassStateL);
    lowPassFilterL.flushState();

    if (stereo)
    {
        lowPassFilterR.setState (lowPassStateR);
        lowPassFilterR.flushState();
    }

    mixSmoother.setState (smootherState);
    // Samples near the edge of the float range can blend into an infinite or NaN meter input,
    // which the follower would hold for good: the meter would never read a level again.
    meterEnvelope = std::isfinite (envelope) ? envelope : 0.0f;
    meterWriteIndex = writeIndex;
}

float Zp44AudioProcessor::computeWetGain() const noexcept
{
    const auto sampleRate = getSampleRate();

    if (! isAcceptedSampleRate (sampleRate))
        return 0.0f;

    const auto gain = juce::Decibels::decibelsToGain (amountParam->get());
    return (44100.0f / (float) sampleRate) * (gain * 0.02f);
}

void Zp44AudioProcessor::readStateElement (const juce::XmlElement& element)
{
    for (auto* parameter : getParameters())
    {
        if (auto* general = dynamic_cast<CustomAudioParameterGeneral*> (parameter))
        {
            const auto current = (double) general->getValue();
            const auto stored = element.getDoubleAttribute (general->paramID, current);
            // The host is told the value the parameter takes, never NaN or one outside 0..1.
            const auto value = std::isfinite (stored) ? juce::jlimit (0.0, 1.0, stored) : current;
            general->setValueNotifyingHost ((float) value);
        }
    }

    parametersChanged.store (true, std::memory_order_relaxed);
}
