#include "ProgressBar.h"

#include <unistd.h>

namespace
{
constexpr int barWidth = 30;

juce::String minutesAndSeconds (double seconds)
{
    const auto whole = (int) std::ceil (seconds);
    return juce::String (whole / 60) + ":" + juce::String (whole % 60).paddedLeft ('0', 2);
}
} // namespace

ProgressBar::ProgressBar (std::FILE* outputStream, bool show)
    : stream (outputStream)
    , shown (show && isatty (fileno (outputStream)) != 0)
{
}

ProgressBar::~ProgressBar()
{
    clear();
}

void ProgressBar::update (double doneSeconds, double totalSeconds, double elapsedSeconds, const juce::String& label)
{
    if (! shown || (totalSeconds >= 0.0 && totalSeconds < shortestShownSeconds))
        return;

    const auto line = draw (doneSeconds, totalSeconds, elapsedSeconds, barWidth) + (label.isEmpty() ? "" : "  " + label);

    if (line == lastLine)
        return;

    std::fprintf (stream, "\r%s\033[K", line.toRawUTF8());
    std::fflush (stream);
    lastLine = line;
}

void ProgressBar::clear()
{
    if (! shown || lastLine.isEmpty())
        return;

    std::fprintf (stream, "\r\033[K");
    std::fflush (stream);
    lastLine.clear();
}

juce::String ProgressBar::draw (double doneSeconds, double totalSeconds, double elapsedSeconds, int width)
{
    const auto speed = elapsedSeconds > 0.0 ? doneSeconds / elapsedSeconds : 0.0;
    const auto speedText = juce::String (speed, 1) + "x real time";

    if (totalSeconds < 0.0)
        return juce::String (doneSeconds, 1) + " s of audio, " + speedText;

    const auto fraction = totalSeconds > 0.0 ? juce::jlimit (0.0, 1.0, doneSeconds / totalSeconds) : 1.0;
    const auto filled = (int) (fraction * width);
    const auto left = speed > 0.0 ? minutesAndSeconds ((totalSeconds - doneSeconds) / speed) : juce::String ("-:--");
    return "[" + juce::String::repeatedString ("#", filled) + juce::String::repeatedString (".", width - filled) + "] "
           + juce::String ((int) (fraction * 100.0)).paddedLeft (' ', 3) + " %  " + speedText + ", " + left + " left";
}
