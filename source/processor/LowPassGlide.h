#pragma once

#include "LowPassPair.h"
#include "ValueSmoother.h"

/**
    Moves both low-pass filters to a new cut-off along a logarithmic path: the logarithm of the
    cut-off follows the target through a 30 Hz two-pole smoother, which settles within about
    30 ms, stepped once for every glideStep samples, when the filters take new coefficients. The
    steps keep their own count of samples across blocks, so a glide sounds the same however a
    host cuts the audio: its first step falls on the first sample after the change. The
    state-variable form carries its state into the moving coefficients without ringing. Once the
    smoother has settled the filters are set to the target itself, so a settled glide is exactly
    the filter it glided to, and a steady chain pays nothing. Processing thread, or while it is
    stopped; never allocates, no lock.
*/
class LowPassGlide final
{
public:
    /** Samples between coefficient updates while gliding. The coefficients' steps are what a
        glide adds above the signal: every 16 samples they reach -114 dB, every 8 -126 dB, every
        4 -139 dB (a 68 Hz tone through a 200 to 2000 Hz ramp); 8 keeps a margin for the price of
        one update where 4 would cost two. */
    static constexpr int glideStep = 8;

    /** Sets both filters to cutOffHz for sampleRate at once, with no glide. */
    void jumpTo (LowPassPair& filters, double sampleRate, double cutOffHz) noexcept;

    /** Makes the filters glide from where they are to cutOffHz; at another sample rate than the
        last jump's, where there is no path to glide on, they jump. */
    void glideTo (LowPassPair& filters, double sampleRate, double cutOffHz) noexcept;

    /** Ends any glide at its target, so the next sample is already there. Nothing before the
        first jump. */
    void finish (LowPassPair& filters) noexcept;

    bool isGliding() const noexcept { return gliding; }

    /** Claims the next run of at most maxSamples samples that the filters' current coefficients
        cover. Where a step is due, first moves the glide on by it and gives the filters the
        coefficients of where it then is; at the end of the glide, those of the target exactly,
        which then cover all maxSamples. Returns the run's length. */
    int advance (LowPassPair& filters, int maxSamples) noexcept;

private:
    friend class LowPassGlideTestAccess;

    void step (LowPassPair& filters) noexcept;

    ValueSmoother smoother;
    double sampleRate = 0.0;
    double target = 0.0; // the cut-off the filters are at or heading for, in hertz
    double logTarget = 0.0;
    int samplesUntilStep = 0;
    bool gliding = false;
};
