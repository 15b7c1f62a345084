#pragma once

#include "AudioFFT.h"
#include "Buffer.h"
#include "ComplexSpectrum.h"

#include <cstddef>

/**
    The real transform of a power-of-two length N, cut into steps of about the same cost so that a caller
    can spread one transform over many audio blocks. The signal is split by decimation in time into
    N / leafSize interleaved sub-signals, each transformed whole (audiofft::AudioFFT); radix-2 passes join
    their spectra. Every pass is cut into as many steps as there are leaves, so that each step handles
    about leafSize / 2 bins, like the half spectrum of one leaf.

    Conventions as audiofft::AudioFFT: unscaled forward, 1/N on the inverse, N/2 + 1 bins in spectrum(),
    exact zeros in the imaginary parts of DC and Nyquist after a forward transform. The joining passes run
    in single precision.

    Steps must run in order, 0 to getStepCount() - 1, with the same data array throughout one transform.
    Steps never allocate; one object serves one thread at a time.
*/
class SplitRealFFT final
{
public:
    SplitRealFFT();
    SplitRealFFT (const SplitRealFFT&) = delete;
    SplitRealFFT& operator= (const SplitRealFFT&) = delete;
    ~SplitRealFFT();

    /**
        Prepares length size with leaves of min (leafSize, size) samples; both are powers of two, leafSize at
        least 4 (0 as size empties the object). Allocates.
    */
    void init (size_t size, size_t leafSize);

    /** The number of steps of one transform, either direction; 0 when empty. */
    size_t getStepCount() const { return stepCount; }

    /**
        A step's rough cost, in the units of one complex product of a spectrum bin (what a leaf transform
        of L samples costs was measured as about L log2 L of those).
    */
    size_t getForwardStepCost (size_t step) const;
    size_t getInverseStepCost (size_t step) const;

    /** Forward step: reads the N samples of data; after the last step spectrum() holds the result. */
    void forwardStep (size_t step, const float* data);

    /** Inverse step: reads spectrum() (which the steps overwrite); after the last step data holds N samples. */
    void inverseStep (size_t step, float* data);

    /** The half spectrum of the whole signal, N/2 + 1 bins: the forward result, the inverse input. */
    ComplexSpectrum& spectrum() { return levels[0]; }

private:
    struct Piece
    {
        size_t level, first, end;
        float* re;
        float* im;
        float* evenRe;
        float* evenIm;
        float* oddRe;
        float* oddIm;
    };

    Piece pieceOf (size_t level, size_t part, size_t binsPerPiece, size_t lastBin);
    void joinPiece (const Piece& piece);
    void splitPiece (const Piece& piece);
    void fillTwiddles();
    size_t twiddleOffset (size_t level) const;
    const float* twiddleCos (size_t level) const { return cosines.getData() + twiddleOffset (level); }
    const float* twiddleSin (size_t level) const { return sines.getData() + twiddleOffset (level); }
    float* leafReal (size_t leaf) { return levels[depth].real() + leaf * leafBins; }
    float* leafImag (size_t leaf) { return levels[depth].imag() + leaf * leafBins; }

    static constexpr size_t maxDepth = 16;
    size_t size = 0;
    size_t depth = 0;
    size_t leaves = 0;
    size_t leafLength = 0;
    size_t leafBins = 0;
    size_t stepCount = 0;
    size_t leafCost = 0;
    ComplexSpectrum levels[maxDepth + 1]; // level l: 2^l spectra of N / 2^(l + 1) + 1 bins, one after the other
    Buffer<float> cosines; // per joining level l: cos (2 pi k / n), n = N / 2^l, k <= n/2
    Buffer<float> sines;
    Buffer<float> leafSignal;
    audiofft::AudioFFT fft { audiofft::Arithmetic::singlePrecision }; // its rounding is far below the products' own
};
