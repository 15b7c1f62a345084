#include "MeterTap.h"

MeterTap::Source MeterTap::inBlend (bool onOutput, bool fading, bool dryStereo, bool blendStereo) noexcept
{
    if (onOutput && fading)
        return Source::none;

    if (onOutput)
        return blendStereo ? Source::outputMean : Source::outputLeft;

    return dryStereo ? Source::dryMean : Source::dryLeft;
}

void MeterTap::afterFade (LevelMeter& meter, bool onOutput, const float* left, const float* right, int numSamples) noexcept
{
    if (onOutput)
        meter.followBlock (left, right, numSamples);
}
