#include "StereoInstance.h"

#include <benchmark/benchmark.h>

StereoInstance::StereoInstance (double rate, int block)
    : sampleRate (rate), blockSize (block), buffer (2, block)
{
    processor.setPlayConfigDetails (2, 2, sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
}

void StereoInstance::process (const float* left, const float* right, bool bypassed)
{
    buffer.copyFrom (0, 0, left, blockSize);
    buffer.copyFrom (1, 0, right, blockSize);

    if (bypassed)
        processor.processBlockBypassed (buffer, midi);
    else
        processor.processBlock (buffer, midi);

    benchmark::DoNotOptimize (buffer.getReadPointer (1));
}
