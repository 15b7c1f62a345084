#pragma once

#include "LevelStatistics.h"
#include "Zp44AudioProcessor.h"

#include <functional>

/** Runs an audio file through the processor the way a host plays it: lays the processor out for
    the file's channels, prepares it at the file's rate, then hands it one block after another,
    the input followed by the silence that lets the response's tail ring out. */
class OfflineRenderer final
{
public:
    enum class Status
    {
        completed,
        stopped,
        writeFailed
    };

    struct Outcome
    {
        Status status = Status::completed;
        LevelStatistics input;
        LevelStatistics output;
        /** The highest reading of the processor's meter after any block, in dB. */
        float meterMaxDb = -100.0f;
        juce::int64 samplesWritten = 0;
    };

    /** Called after every block with the fraction of the samples done; false stops the render. */
    using Progress = std::function<bool (double fraction)>;

    OfflineRenderer (Zp44AudioProcessor& processor, int blockSize);

    /** Renders every sample of reader plus tailLength of silence into writer, which must have
        the reader's channel count. Allocates; the caller checks the rate and channel count. */
    Outcome render (juce::AudioFormatReader& reader, juce::AudioFormatWriter& writer, const Progress& progress);

    /** The silence appended after the input: the processor's tail at sampleRate, rounded up. */
    static juce::int64 tailLength (const juce::AudioProcessor& processor, double sampleRate);

private:
    Zp44AudioProcessor& processor;
    const int blockSize;
};
