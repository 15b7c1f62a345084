#pragma once

#include "Spectrum.h"

#include <juce_graphics/juce_graphics.h>

/** The demo's picture: the dry and the processed spectrum over a logarithmic frequency axis from
    20 Hz to 20 kHz, with a marker at the resonance, drawn offscreen with JUCE's software
    renderer (no display needed). */
class SpectrumPlot final
{
public:
    static constexpr double lowestHz = 20.0;
    static constexpr double highestHz = 20000.0;
    static constexpr double resonanceHz = 68.0;
    /** The span of the level axis below its top, which follows the louder spectrum. */
    static constexpr double rangeDb = 90.0;

    /** Draws both spectra into a new image of the given size. Allocates. */
    static juce::Image draw (const Spectrum& dry, const Spectrum& processed, int width, int height);

    /** The horizontal position of frequency inside plotArea. */
    static float xOf (double frequency, juce::Rectangle<float> plotArea);

private:
    struct Axes
    {
        juce::Rectangle<float> area;
        double topDb;

        float yOf (double levelDb) const;
    };

    static void drawGrid (juce::Graphics& g, const Axes& axes);
    static void drawCurve (juce::Graphics& g, const Axes& axes, const Spectrum& spectrum, juce::Colour colour);
    static void drawMarker (juce::Graphics& g, const Axes& axes);
    static void drawLegend (juce::Graphics& g, const Axes& axes);
};
