/*
 * Decides once, at construction, whether to draw at all, then redraws a single line over itself by
 * returning the carriage.
 */
#include "ProgressBar.h"

#include <unistd.h>

namespace
{
constexpr int barWidth = 40;
} // namespace

ProgressBar::ProgressBar (double audioSeconds, std::FILE* outputStream)
    : stream (outputStream)
    , shown (audioSeconds >= shortestShownSeconds && isatty (fileno (outputStream)) != 0)
{
}

// A drawn line is 48 characters: 40 of bar, the brackets, the percentage and the spaces. Fifty
// blanks therefore cover it, and nothing is erased if nothing was drawn.
ProgressBar::~ProgressBar()
{
    // Clears the bar so the summary line starts on a clean line.
    if (shown && lastPercent >= 0)
        std::fprintf (stream, "\r%*s\r", barWidth + 10, "");
}

void ProgressBar::update (double fraction)
{
    const auto percent = juce::jlimit (0, 100, (int) (fraction * 100.0));

    if (! shown || percent == lastPercent)
        return;

    lastPercent = percent;
    std::fprintf (stream, "\r%s", draw (fraction, barWidth).toRawUTF8());
    std::fflush (stream);
}

juce::String ProgressBar::draw (double fraction, int width)
{
    const auto limited = juce::jlimit (0.0, 1.0, fraction);
    // Rounding down means 0.999 fills 39 of 40 places and shows 99 %, so the bar is full only at
    // the end.
    const auto filled = (int) (limited * width);
    return "[" + juce::String::repeatedString ("#", filled) + juce::String::repeatedString (".", width - filled) + "] "
           + juce::String ((int) (limited * 100.0)).paddedLeft (' ', 3) + " %";
}
