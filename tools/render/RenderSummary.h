#pragma once

#include "FileFormat.h"
#include "OfflineRenderer.h"
#include "RenderSettings.h"

/** What zp44-render says about a render: the line it prints, and the object --json prints. */
class RenderSummary final
{
public:
    struct Facts
    {
        juce::String input;
        juce::String output;
        RenderSettings settings;
        /** The parameters' real values used, by option name. */
        std::vector<std::pair<juce::String, double>> parameterValues;
        std::optional<FileFormat::Container> container;
        std::optional<SampleFormat> format;
        bool dither = false;
        /** The gain applied after the plug-in: --gain's, or the one --normalize found. */
        double gainDb = 0.0;
        OfflineRenderer::Outcome rendered;
        juce::int64 clippedSamples = 0;
        double sampleRate = 0.0;
        double elapsedSeconds = 0.0;
        /** The job's end, set for the report. */
        int status = 0;
        juce::String message;
        juce::StringArray warnings;
    };

    /** Levels in dBFS, the meter's highest reading, the time taken and the speed as a multiple
        of real time; when integer samples clipped, their count and what avoids it. */
    static juce::String describe (const Facts& facts);

    /** The gain that keeps this output below full scale, rounded down to a tenth of a dB, as
        --gain takes it; only meaningful when the output had a peak. */
    static double gainBelowFullScale (const Facts& facts);

    /** Everything about the job as one JSON object: the settings used, levels, clips, time. */
    static juce::var report (const Facts& facts);
};
