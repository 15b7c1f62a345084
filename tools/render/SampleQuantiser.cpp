#include "SampleQuantiser.h"

#include <cmath>

SampleQuantiser::SampleQuantiser (int bits, bool dither, juce::int64 seed)
    : scale (std::ldexp (1.0, bits - 1))
    , lowest (-scale)
    , highest (scale - 1.0)
    , dithered (dither)
    , random (seed)
{
}

int SampleQuantiser::quantise (float sample)
{
    if (! std::isfinite (sample))
        return 0;

    auto value = (double) sample * scale;

    if (dithered)
        value += random.nextDouble() - random.nextDouble();

    const auto rounded = std::floor (value + 0.5);

    if (rounded < lowest || rounded > highest)
    {
        ++clipped;
        return (int) (rounded < lowest ? lowest : highest);
    }

    return (int) rounded;
}

juce::int64 SampleQuantiser::getClippedSamples() const
{
    return clipped;
}
