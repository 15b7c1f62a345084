#pragma once

#include <cstddef>
#include <vector>

/**
    A plain time-domain FIR filter, the reference cost for the convolver: every output sample is the dot
    product of the response with the newest input samples, summed in eight interleaved partial sums so the
    compiler can vectorise it. Allocates only in its constructor.
*/
class DirectFormFir final
{
public:
    DirectFormFir (const std::vector<float>& response, size_t maxBlockSize);

    /** Filters len <= maxBlockSize samples; input and output must not overlap. */
    void process (const float* input, float* output, size_t len);

private:
    std::vector<float> reversedResponse; // padded with zeros to a multiple of eight taps
    std::vector<float> history; // the last taps - 1 input samples, then room for one block
    size_t taps;
};
