#pragma once

#include <juce_core/juce_core.h>

#include <cstdio>

/** A one-line progress bar on a terminal, redrawn in place on standard error: the share done,
    the speed as a multiple of real time and the time left. Shown only when the stream is a
    terminal and the work is long enough to wait for; silent otherwise, so logs and pipes get
    the summary lines alone. */
class ProgressBar final
{
public:
    /** Work of fewer seconds of audio than this finishes before a bar would be read. */
    static constexpr double shortestShownSeconds = 5.0;

    /** shown false keeps it silent whatever the stream is. */
    ProgressBar (std::FILE* stream, bool shown);
    ~ProgressBar();

    /** Redraws the bar for doneSeconds of totalSeconds of audio (-1 when unknown) after
        elapsedSeconds; label says what is done ("3 of 10 files"). */
    void update (double doneSeconds, double totalSeconds, double elapsedSeconds, const juce::String& label);

    /** Removes the bar so that a line can be printed in its place. */
    void clear();

    /** The bar line: "[#####.....]  50 %  12.5x real time, 0:04 left"; without a total,
        the seconds done and the speed. */
    static juce::String draw (double doneSeconds, double totalSeconds, double elapsedSeconds, int width);

private:
    std::FILE* const stream;
    const bool shown;
    juce::String lastLine;

    JUCE_DECLARE_NON_COPYABLE (ProgressBar)
};
