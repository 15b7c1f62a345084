#pragma once

#include <juce_core/juce_core.h>

#include <cstdio>

/** A one-line progress bar on a terminal, redrawn in place on standard error. Shown only when
    standard error is a terminal and the job is long enough to wait for; silent otherwise, so
    logs and pipes get the summary line alone. */
class ProgressBar final
{
public:
    /** Jobs of fewer seconds of audio than this finish before a bar would be read. */
    static constexpr double shortestShownSeconds = 5.0;

    ProgressBar (double audioSeconds, std::FILE* stream);
    ~ProgressBar();

    /** Redraws the bar when the shown percentage changes. */
    void update (double fraction);

    /** The bar line for a fraction: "[#####.....]  50 %". */
    static juce::String draw (double fraction, int width);

private:
    std::FILE* const stream;
    const bool shown;
    int lastPercent = -1;

    JUCE_DECLARE_NON_COPYABLE (ProgressBar)
};
