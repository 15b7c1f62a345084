/*
 * Pulls the input through the processor in blocks and writes each one before reading the next, so
 * memory use does not grow with the file. The count of samples written also serves as the read
 * position, the end test and the progress figure.
 */
#include "OfflineRenderer.h"

OfflineRenderer::OfflineRenderer (Zp44AudioProcessor& processorToUse, int samplesPerBlock)
    : processor (processorToUse)
    , blockSize (samplesPerBlock)
{
}

OfflineRenderer::Outcome OfflineRenderer::render (juce::AudioFormatReader& reader, juce::AudioFormatWriter& writer, const Progress& progress)
{
    const auto channels = (int) reader.numChannels;
    const auto rate = reader.sampleRate;
    const auto inputLength = reader.lengthInSamples;
    const auto total = inputLength + tailLength (processor, rate);

    processor.setPlayConfigDetails (channels, channels, rate, blockSize);
    processor.prepareToPlay (rate, blockSize);

    Outcome outcome;
    juce::AudioBuffer<float> buffer (channels, blockSize);
    juce::MidiBuffer midi;

    while (outcome.samplesWritten < total)
    {
        const auto position = outcome.samplesWritten;
        const auto count = (int) juce::jmin ((juce::int64) blockSize, total - position);
        // With 1000 input samples, a tail of 300 and blocks of 512, the second block takes 488
        // samples from the file and 24 of silence. The third starts at 1024, past the input, so
        // the negative remainder is limited to 0 and its 276 samples are all silence.
        const auto fromInput = (int) juce::jlimit ((juce::int64) 0, (juce::int64) count, inputLength - position);

        // A host's buffer has exactly the block's length; so does this one.
        buffer.setSize (channels, count, false, false, true);
        // The buffer still holds the previous block's output, which would otherwise sound in the
        // tail.
        buffer.clear();

        if (fromInput > 0)
            reader.read (&buffer, 0, fromInput, position, true, true);

        // Measured before processing, which overwrites the buffer in place, and without the
        // appended silence, which would lower the input's RMS.
        outcome.input.add (buffer, fromInput);
        processor.processBlock (buffer, midi);
        outcome.output.add (buffer, count);
        outcome.meterMaxDb = juce::jmax (outcome.meterMaxDb, processor.getMeterLevelDb());

        if (! writer.writeFromAudioSampleBuffer (buffer, 0, count))
        {
            outcome.status = Status::writeFailed;
            break;
        }

        outcome.samplesWritten += count;

        if (progress != nullptr && ! progress ((double) outcome.samplesWritten / (double) total))
        {
            // A stop requested after the last block comes too late to matter, as everything is
            // already written.
            outcome.status = outcome.samplesWritten < total ? Status::stopped : Status::completed;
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
