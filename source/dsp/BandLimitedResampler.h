#pragma once

#include <cstddef>
#include <vector>

/**
    Changes the sample rate of a mono block by band-limited interpolation with a linear-phase,
    Kaiser-windowed sinc evaluated in double precision. The filter is the same in samples of the
    lower of the two rates whichever way the rate goes: flat to within 0.001 dB up to 90 % of the
    lower half-rate, at least 100 dB down from the lower half-rate on, so going down removes what
    would alias and going up removes the images. Meant for preparing data, not for streams.
*/
class BandLimitedResampler final
{
public:
    /** Samples of the lower rate that the filter reaches to each side of an output sample. */
    static constexpr int reach = 128;

    /**
        Returns ceil(length * targetRate / sourceRate) samples, output sample k lying at time
        k / targetRate and input sample n at n / sourceRate: no delay, and a sample of a constant
        block keeps its value (an interpolator, not an integrator). The input counts as silence
        outside its length, so the filter's spread past the end is cut off with the output; append
        reach lower-rate samples of silence to keep it. Empty when length is 0, a rate is not
        positive and finite, or the count would pass the largest array size. The same input gives
        the same bytes every time. Allocates; not for the audio thread; any other thread.
    */
    static std::vector<float> resample (const float* input, size_t length, double sourceRate, double targetRate);
};
