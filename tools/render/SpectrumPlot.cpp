/*
 * Draws two spectra into an image on shared axes. The louder one fixes the top of the level axis
 * first, then grid, curves, marker and legend are painted in that order, so later items lie over
 * earlier ones. The drawing helpers share the same plot rectangle and take their positions from
 * the two mapping functions, which keeps lines, labels and curves aligned.
 */
#include "SpectrumPlot.h"

#include <array>

namespace
{
const juce::Colour background (0xfffbfaf7);
const juce::Colour gridColour (0xffdcd8d0);
const juce::Colour textColour (0xff3a3833);
const juce::Colour dryColour (0xff5b7fa6);
const juce::Colour processedColour (0xffd4572a);

constexpr std::array<double, 10> labelledHz { 20.0, 50.0, 100.0, 200.0, 500.0, 1000.0, 2000.0, 5000.0, 10000.0, 20000.0 };

// From 1000 Hz up the label is in thousands: 500 gives 500, 5000 gives 5k.
juce::String frequencyLabel (double frequency)
{
    return frequency >= 1000.0 ? juce::String (frequency / 1000.0, 0) + "k" : juce::String (frequency, 0);
}
} // namespace

juce::Image SpectrumPlot::draw (const Spectrum& dry, const Spectrum& processed, int width, int height)
{
    juce::Image image (juce::Image::RGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.fillAll (background);

    const auto loudest = juce::jmax (dry.highestLevelDb (lowestHz, highestHz), processed.highestLevelDb (lowestHz, highestHz));
    // The margins are 70 pixels left, 30 right, 50 above and 60 below, room for the title and axis
    // labels. The top rounds up to a multiple of 10 dB: a loudest level of -23.4 gives -20, so the
    // axis ends at -110.
    const Axes axes { juce::Rectangle<float> (70.0f, 50.0f, (float) width - 100.0f, (float) height - 110.0f), 10.0 * std::ceil (loudest / 10.0) };

    g.setColour (textColour);
    g.setFont (18.0f);
    g.drawText ("ZP44 demo: spectrum of the program, dry and processed (default settings)",
                juce::Rectangle<int> (0, 12, width, 26),
                juce::Justification::centred);

    drawGrid (g, axes);
    drawCurve (g, axes, dry, dryColour);
    drawCurve (g, axes, processed, processedColour);
    drawMarker (g, axes);
    drawLegend (g, axes);
    return image;
}

float SpectrumPlot::xOf (double frequency, juce::Rectangle<float> plotArea)
{
    // Equal frequency ratios take equal widths: 20 Hz maps to 0, 200 Hz to a third and 20 kHz to
    // 1. The frequency must be above zero for the logarithm.
    const auto position = std::log (frequency / lowestHz) / std::log (highestHz / lowestHz);
    return plotArea.getX() + (float) position * plotArea.getWidth();
}

float SpectrumPlot::Axes::yOf (double levelDb) const
{
    // Levels beyond the axis are pinned to its edge. With the top at -20, a level of -65 lands
    // halfway down and -150 on the bottom edge.
    const auto position = juce::jlimit (0.0, 1.0, (topDb - levelDb) / rangeDb);
    return area.getY() + (float) position * area.getHeight();
}

void SpectrumPlot::drawGrid (juce::Graphics& g, const Axes& axes)
{
    const auto& area = axes.area;
    g.setFont (14.0f);

    for (const auto frequency : labelledHz)
    {
        const auto x = xOf (frequency, area);
        g.setColour (gridColour);
        g.drawVerticalLine ((int) x, area.getY(), area.getBottom());
        g.setColour (textColour);
        g.drawText (frequencyLabel (frequency), juce::Rectangle<float> (x - 30.0f, area.getBottom() + 6.0f, 60.0f, 18.0f), juce::Justification::centred);
    }

    // Both ends are included, so a 90 dB range gets ten lines. The top is a multiple of 10, which
    // keeps the labels round and the steps exact.
    for (auto level = axes.topDb; level >= axes.topDb - rangeDb; level -= 10.0)
    {
        const auto y = axes.yOf (level);
        g.setColour (gridColour);
        g.drawHorizontalLine ((int) y, area.getX(), area.getRight());
        g.setColour (textColour);
        g.drawText (juce::String (level, 0), juce::Rectangle<float> (area.getX() - 50.0f, y - 9.0f, 42.0f, 18.0f), juce::Justification::centredRight);
    }

    g.drawText ("frequency (Hz)", juce::Rectangle<float> (area.getX(), area.getBottom() + 28.0f, area.getWidth(), 18.0f), juce::Justification::centred);
    g.saveState();
    // A quarter turn anticlockwise about the centre of the text box makes the title read upwards.
    // The state is restored before the frame is drawn, or that would be turned too.
    g.addTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::halfPi, 18.0f, area.getCentreY()));
    g.drawText ("level (dB, full-scale sine = 0)", juce::Rectangle<float> (18.0f - 150.0f, area.getCentreY() - 9.0f, 300.0f, 18.0f), juce::Justification::centred);
    g.restoreState();
    g.drawRect (area, 1.0f);
}

void SpectrumPlot::drawCurve (juce::Graphics& g, const Axes& axes, const Spectrum& spectrum, juce::Colour colour)
{
    juce::Path curve;
    const auto& area = axes.area;

    // One point per pixel column.
    for (auto x = area.getX(); x <= area.getRight(); x += 1.0f)
    {
        // The inverse of xOf, so a curve point lines up with the grid line for the same frequency.
        const auto frequency = lowestHz * std::pow (highestHz / lowestHz, (double) ((x - area.getX()) / area.getWidth()));
        const auto y = axes.yOf (spectrum.levelDbAt (frequency));

        if (x == area.getX())
            curve.startNewSubPath (x, y);
        else
            curve.lineTo (x, y);
    }

    // Clipping keeps the 2-pixel stroke from spilling over the frame where the curve runs along an
    // edge; restoring lifts the clip for the marker and legend.
    g.saveState();
    g.reduceClipRegion (area.toNearestInt());
    g.setColour (colour);
    g.strokePath (curve, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.restoreState();
}

void SpectrumPlot::drawMarker (juce::Graphics& g, const Axes& axes)
{
    const auto& area = axes.area;
    const auto x = xOf (resonanceHz, area);
    const float dashes[] = { 6.0f, 4.0f };
    g.setColour (textColour);
    g.drawDashedLine (juce::Line<float> (x, area.getY(), x, area.getBottom()), dashes, 2, 1.5f);
    g.setFont (15.0f);
    // The label is fixed text, so it has to change together with resonanceHz.
    g.drawText ("68 Hz", juce::Rectangle<float> (x + 5.0f, area.getBottom() - 22.0f, 60.0f, 18.0f), juce::Justification::centredLeft);
}

void SpectrumPlot::drawLegend (juce::Graphics& g, const Axes& axes)
{
    const auto& area = axes.area;
    const auto left = area.getRight() - 170.0f;
    const std::array<std::pair<juce::Colour, const char*>, 2> entries { { { dryColour, "dry" }, { processedColour, "processed" } } };
    g.setFont (15.0f);

    for (size_t i = 0; i < entries.size(); ++i)
    {
        // Each row is centred on y, 16 and 38 pixels below the top of the plot; swatch and text
        // are offset by half their heights.
        const auto y = area.getY() + 16.0f + 22.0f * (float) i;
        g.setColour (entries[i].first);
        g.fillRect (juce::Rectangle<float> (left, y - 2.0f, 28.0f, 4.0f));
        g.setColour (textColour);
        g.drawText (entries[i].second, juce::Rectangle<float> (left + 36.0f, y - 9.0f, 120.0f, 18.0f), juce::Justification::centredLeft);
    }
}
