#pragma once

#include "LevelStatistics.h"
#include "SampleWriter.h"
#include "SoundFileReader.h"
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
        /** The output as written, after the gain, before any rounding to integers. */
        LevelStatistics output;
        /** The highest reading of the processor's meter after any block, in dB. */
        float meterMaxDb = -100.0f;
        juce::int64 inputSamples = 0;
        juce::int64 samplesWritten = 0;
    };

    /** What to do besides the plug-in: whether to add the tail, and the gain after it. */
    struct Plan
    {
        bool tail = true;
        float gain = 1.0f;
    };

    /** Called after every block with the samples per channel done and the total, -1 while a
        pipe's length is unknown; false stops the render. */
    using Progress = std::function<bool (juce::int64 done, juce::int64 total)>;

    OfflineRenderer (Zp44AudioProcessor& processor, int blockSize);

    /** Renders every sample of reader, plus the tail's silence if planned, into writer, or only
        measures when writer is nullptr. Allocates; the caller checks the rate. */
    Outcome render (SoundFileReader& reader, SampleWriter* writer, const Plan& plan, const Progress& progress);

    /** The silence appended after the input: the processor's tail at sampleRate, rounded up. */
    static juce::int64 tailLength (const juce::AudioProcessor& processor, double sampleRate);

private:
    Zp44AudioProcessor& processor;
    const int blockSize;
};
