#include "OfflineRenderer.h"

OfflineRenderer::OfflineRenderer (Zp44AudioProcessor& processorToUse, int samplesPerBlock)
    : processor (processorToUse)
    , blockSize (samplesPerBlock)
{
}

OfflineRenderer::Outcome OfflineRenderer::render (SoundFileReader& reader, SampleWriter* writer, const Plan& plan, const Progress& progress)
{
    const auto channels = reader.getNumChannels();
    const auto rate = reader.getSampleRate();
    const auto tail = plan.tail ? tailLength (processor, rate) : 0;
    const auto knownTotal = [tail] (juce::int64 inputLength)
    { return inputLength < 0 ? (juce::int64) -1 : inputLength + tail; };

    processor.setPlayConfigDetails (channels, channels, rate, blockSize);
    processor.prepareToPlay (rate, blockSize);

    Outcome outcome;
    juce::AudioBuffer<float> buffer (channels, blockSize);
    juce::MidiBuffer midi;
    auto inputLength = reader.getLength();
    auto inputEnded = false;

    while (! inputEnded || outcome.samplesWritten < inputLength + tail)
    {
        const auto position = outcome.samplesWritten;
        buffer.setSize (channels, blockSize, false, false, true);
        const auto fromInput = inputEnded ? 0 : reader.read (buffer, blockSize);

        if (inputEnded)
            buffer.clear();

        outcome.inputSamples += fromInput;

        if (! inputEnded && fromInput < blockSize)
        {
            inputEnded = true;
            inputLength = position + fromInput;
        }

        // A host's buffer has exactly the block's length; so does this one.
        const auto count = (int) juce::jmin ((juce::int64) blockSize, inputEnded ? inputLength + tail - position : (juce::int64) blockSize);

        if (count <= 0)
            break;

        buffer.setSize (channels, count, true, false, true);
        outcome.input.add (buffer, fromInput);
        processor.processBlock (buffer, midi);
        buffer.applyGain (plan.gain);
        outcome.output.add (buffer, count);
        outcome.meterMaxDb = juce::jmax (outcome.meterMaxDb, processor.getMeterLevelDb());

        if (writer != nullptr && ! writer->write (buffer, count))
        {
            outcome.status = Status::writeFailed;
            break;
        }

        outcome.samplesWritten += count;

        if (progress != nullptr && ! progress (outcome.samplesWritten, knownTotal (inputEnded ? inputLength : reader.getLength())))
        {
            outcome.status = Status::stopped;
            break;
        }
    }

    processor.releaseResources();
    return outcome;
}

juce::int64 OfflineRenderer::tailLength (const juce::AudioProcessor& processorToAsk, double sampleRate)
{
    return (juce::int64) std::ceil (processorToAsk.getTailLengthSeconds() * sampleRate);
}
