#include "FFTConvolver.h"

#include <algorithm>
#include <utility>

FFTConvolver::FFTConvolver (const simdkernels::KernelSet& kernelSet)
    : head (kernelSet)
    , tail (kernelSet)
    , kernels (&kernelSet)
{
}

FFTConvolver::~FFTConvolver() = default;

void FFTConvolver::init (size_t blockSize, const float* ir, size_t irLen)
{
    init (ResponseSpectra::make (blockSize, ir, irLen, *kernels));
}

void FFTConvolver::init (std::shared_ptr<const ResponseSpectra> newSpectra)
{
    reset();
    if (newSpectra->getSegmentCount() == 0)
        return;

    spectra = std::move (newSpectra);
    head.init ({ spectra, &spectra->getHead() });
    if (spectra->getTail().getSegmentCount() > 0)
        tail.init ({ spectra, &spectra->getTail() }, head.getBlockSize());
}

void FFTConvolver::reset()
{
    head.reset();
    tail.reset();
    spectra.reset();
}

void FFTConvolver::process (const float* input, float* output, size_t len)
{
    if (tail.getBlockSize() == 0)
    {
        head.process (input, output, len);
        return;
    }

    for (size_t processed = 0; processed < len;)
    {
        const size_t n = std::min (tail.samplesToTick(), len - processed);
        // The tail keeps its input before the head writes the output, so that in-place calls stay safe.
        tail.keepInput (input + processed, n);
        head.process (input + processed, output + processed, n);
        tail.addOutput (output + processed, n);
        processed += n;
    }
}
