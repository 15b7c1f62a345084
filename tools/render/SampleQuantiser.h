#pragma once

#include <juce_core/juce_core.h>

/** Turns float samples into integers of a given size with the reader's scale inverted: a value
    of s / 2^(b-1) becomes s again, exactly. Rounds to the nearest integer, after TPDF dither
    (the difference of two uniform values, +-1 LSB, uncorrelated with the signal) when asked;
    values beyond full scale are limited and counted. */
class SampleQuantiser final
{
public:
    /** bits from 8 to 32; the dither's random values follow seed, so a render repeats bit for bit. */
    SampleQuantiser (int bits, bool dither, juce::int64 seed);

    /** The integer for sample, from -2^(bits-1) to 2^(bits-1) - 1; NaN and infinities give 0. */
    int quantise (float sample);

    /** How many samples were beyond what the integers hold. */
    juce::int64 getClippedSamples() const;

private:
    const double scale;
    const double lowest;
    const double highest;
    const bool dithered;
    juce::Random random;
    juce::int64 clipped = 0;
};
