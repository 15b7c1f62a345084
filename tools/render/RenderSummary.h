#pragma once

#include "OfflineRenderer.h"

/** The one line zp44-render prints after a render. */
class RenderSummary final
{
public:
    struct Facts
    {
        juce::File output;
        bool meterFollowsOutput = false;
        bool integerSamples = true;
        double sampleRate = 0.0;
        double elapsedSeconds = 0.0;
    };

    /** Levels in dBFS, the meter's highest reading, the time taken and the speed as a multiple
        of real time, and a warning when integer samples clipped. */
    static juce::String describe (const OfflineRenderer::Outcome& outcome, const Facts& facts);
};
