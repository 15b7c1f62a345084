#include "Zp44AudioProcessor.h"

#include "Zp44AudioProcessorEditor.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <emmintrin.h>
#include <string_view>

namespace
{
// The bilinear transform maps half the sample rate to an infinite cut-off; at 0.49 x rate the
// Butterworth still passes 0.4 x rate within 0.001 dB, so a cut-off above the ceiling sounds as intended.
constexpr double cutOffCeiling = 0.49;

// The dry copy reserves the announced block size, at least smallestDryReserve and at most this.
constexpr int largestReservedBlock = 65536;

constexpr juce::uint32 xmlStateMagic = 0x21324356;

// JUCE's XML reader loops for ever on a processing instruction followed by text inside an element.
// A state has none there (at most a declaration before its element).
bool hasInstructionInsideElement (std::string_view text)
{
    auto elementStart = text.find ('<');

    while (elementStart != std::string_view::npos && elementStart + 1 < text.size() && (text[elementStart + 1] == '?' || text[elementStart + 1] == '!'))
        elementStart = text.find ('<', elementStart + 1);

    return elementStart != std::string_view::npos && text.find ("<?", elementStart) != std::string_view::npos;
}

// JUCE's XML reader steps over the character that ends a hexadecimal character reference without
// looking at it; a reference left open at the end of the text sends it past the end. A state holds
// no references, so any that is not closed by ';' right after its digits is refused.
bool hasOpenHexReference (std::string_view text)
{
    for (auto at = text.find ("&#"); at != std::string_view::npos; at = text.find ("&#", at + 2))
    {
        if (at + 2 >= text.size() || (text[at + 2] != 'x' && text[at + 2] != 'X'))
            continue;

        auto end = at + 3;

        while (end < text.size() && std::isxdigit ((unsigned char) text[end]) != 0)
            ++end;

        if (end == text.size() || text[end] != ';')
            return true;
    }

    return false;
}

// Whether the text that getXmlFromBinary would parse is safe to hand to JUCE's XML reader: it steps
// past the end of a text with a broken UTF-8 sequence or an open reference, and hangs on the
// instruction above.
bool hasReadableStateText (const void* data, int sizeInBytes)
{
    constexpr int headerSize = 8;

    if (sizeInBytes <= headerSize)
        return true;

    const auto lengthField = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));

    if (lengthField <= 0)
        return true;

    const std::string_view text (static_cast<const char*> (data) + headerSize, (size_t) juce::jmin (sizeInBytes - headerSize, lengthField));
    return juce::CharPointer_UTF8::isValidString (text.data(), (int) text.size()) && ! hasInstructionInsideElement (text) && ! hasOpenHexReference (text);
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

// The meter's one-pole follower: fast rise, slow fall, (1 - c) x magnitude + c x envelope with
// both values of 1 - c formed once per block. The recursion then waits on one product and one sum.
struct EnvelopeFollower
{
    float attack, release, attackComplement, releaseComplement;

    float follow (float envelope, float magnitude) const noexcept
    {
        const auto rising = attackComplement * magnitude + attack * envelope;
        const auto falling = releaseComplement * magnitude + release * envelope;
        return magnitude > envelope ? rising : falling;
    }
};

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

    setLowPassCoefficients (sampleRate);

    // A reload restarts the convolvers from silence, so the same rate keeps the tail ringing.
    if (sampleRate != loadedSampleRate)
        loadImpulseResponseFor (sampleRate);

    prepareMeter (sampleRate);
    mixSmoother.setSampleRate (sampleRate);

    // Reserving the dry copy here keeps processBlock free of allocation whatever the block size.
    dryBuffer.setSize (2, juce::jlimit (smallestDryReserve, largestReservedBlock, maximumExpectedSamplesPerBlock), false, false, true);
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

    // A block longer than the dry copy's reserve goes through in runs of the reserve's length.
    const auto runLength = dryBuffer.getNumSamples();

    for (int start = 0; start < numSamples; start += runLength)
        processRun (buffer, start, juce::jmin (runLength, numSamples - start));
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
    if (data == nullptr || ! hasReadableStateText (data, sizeInBytes))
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
    const auto cutOff = [&]
    { return juce::jmin (lowPassParam->get(), cutOffCeiling * sampleRate); };

    lowPassFilters.setCutOff (0, sampleRate, cutOff());
    lowPassFilters.setCutOff (1, sampleRate, cutOff());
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
    // Mix and the meter switch are read once per block: a change made by another thread during
    // a block takes effect with the next one.
    const BlendBlock block { left, outRight, dryLeft, dryRight, (double) mixParam->get(), numSamples };
    const auto stereo = dryRight != nullptr && outRight != nullptr;
    const auto onOutput = meterSourceIsOutput.load (std::memory_order_relaxed) != 0;

    if (stereo && onOutput)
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
    if (mixSmoother.isSettledAt (block.mix))
        filterAndBlendSamples<stereo, meterInput, false> (block);
    else
        filterAndBlendSamples<stereo, meterInput, true> (block);
}

template <bool stereo, Zp44AudioProcessor::MeterInput meterInput, bool smoothing>
void Zp44AudioProcessor::filterAndBlendSamples (const BlendBlock& block) noexcept
{
    // One pass per sample: the filters, the smoother and the meter's follower are recursions
    // whose latencies overlap only side by side. What the loop reads lives in local copies, which
    // stay in registers; members would be reloaded after every store through the sample pointers.
    const auto filters = lowPassFilters;
    const auto smoother = mixSmoother;
    auto filterState = filters.getState();
    auto smootherState = smoother.getState();
    const auto heldMix = (float) smoother.nextOutput (block.mix);
    const auto wetGain = _mm_set1_ps (computeWetGain());
    const EnvelopeFollower follower { meterAttack, meterRelease, 1.0f - meterAttack, 1.0f - meterRelease };
    auto envelope = meterEnvelope;
    const auto historyLength = meterLength.load (std::memory_order_relaxed);

    // Left and right share the lanes of one vector. A mono block runs its channel through both
    // lanes and keeps the first.
    auto* const left = block.left;
    auto* const right = stereo ? block.right : block.left;
    const auto* const dryLeft = block.dryLeft;
    const auto* const dryRight = stereo ? block.dryRight : block.dryLeft;

    // The history is written in runs that end where its ring wraps, so no sample checks the index.
    for (int start = 0; start < block.numSamples;)
    {
        const auto end = historyLength > 0 ? juce::jmin (block.numSamples, start + historyLength - meterWriteIndex) : block.numSamples;
        auto* const history = historyLength > 0 ? meterHistory.data() + meterWriteIndex : nullptr;

        for (int i = start; i < end; ++i)
        {
            const auto wetWeight = _mm_set1_ps (smoothing ? (float) smoother.step (block.mix, smootherState) : heldMix);
            const auto dryWeight = _mm_sub_ps (_mm_set1_ps (2.0f), wetWeight);
            const auto wet = _mm_mul_ps (filters.step (loadPair (left + i, right + i), filterState), wetGain);
            const auto out = _mm_add_ps (_mm_mul_ps (dryWeight, loadPair (dryLeft + i, dryRight + i)), _mm_mul_ps (wetWeight, wet));
            const auto outRight = _mm_shuffle_ps (out, out, _MM_SHUFFLE (1, 1, 1, 1));
            _mm_store_ss (left + i, out);

            if constexpr (stereo)
                _mm_store_ss (right + i, outRight);

            const auto meterValue = meterInput == MeterInput::dryLeft      ? dryLeft[i]
                                    : meterInput == MeterInput::dryMean    ? (dryLeft[i] + block.dryRight[i]) * 0.5f
                                    : meterInput == MeterInput::outputLeft ? _mm_cvtss_f32 (out)
                                                                           : (_mm_cvtss_f32 (out) + _mm_cvtss_f32 (outRight)) * 0.5f;
            envelope = follower.follow (envelope, std::abs (meterValue));

            if (history != nullptr)
                history[i - start].store (envelope, std::memory_order_relaxed);
        }

        if (historyLength > 0)
            meterWriteIndex = (meterWriteIndex + end - start) % historyLength;

        start = end;
    }

    lowPassFilters.setState (filterState, stereo);
    lowPassFilters.flushState();
    mixSmoother.setState (smootherState);
    // Samples near the edge of the float range can blend into an infinite or NaN meter input,
    // which the follower would hold for good: the meter would never read a level again.
    meterEnvelope = std::isfinite (envelope) ? envelope : 0.0f;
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
