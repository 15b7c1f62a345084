#pragma once

#include "RenderJob.h"

/** zp44-render --demo: synthesises DemoProgram, writes it as the dry file, renders it with the
    plug-in's defaults through the same RenderJob as any file, and plots both spectra. */
class DemoRun final
{
public:
    static constexpr const char* dryName = "zp44-demo-dry.wav";
    static constexpr const char* processedName = "zp44-demo-processed.wav";
    static constexpr const char* plotName = "zp44-demo-spectra.png";

    /** Creates directory if needed and writes the three files into it, replacing earlier ones.
        The message lists the files written, or says what failed. */
    static RenderJob::Outcome run (const juce::File& directory);

private:
    static juce::Result writeDry (const juce::AudioBuffer<float>& program, const juce::File& file);
    static juce::Result writePlot (const juce::AudioBuffer<float>& program, const juce::File& processedFile, const juce::File& file);
    static juce::Result readWhole (const juce::File& file, juce::AudioBuffer<float>& samples);
};
