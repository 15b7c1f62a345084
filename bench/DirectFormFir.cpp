/*
 * Filters blocks by direct convolution, with the past input kept in one contiguous buffer. The
 * constructor reverses the response and pads it at the front, so that process can multiply two
 * forward-running arrays for each output sample. The end of every call prepares the history for
 * the next, so blocks must be passed in stream order.
 */
#include "DirectFormFir.h"

#include <algorithm>

namespace
{
constexpr size_t lanes = 8;
}

DirectFormFir::DirectFormFir (const std::vector<float>& response, size_t maxBlockSize)
    : reversedResponse ((response.size() + lanes - 1) / lanes * lanes, 0.0f)
    , history (reversedResponse.size() - 1 + maxBlockSize, 0.0f)
    , taps (reversedResponse.size())
{
    // Ten taps are padded to 16: six zeros first, then the response backwards, so response[0]
    // lands in the last slot.
    std::reverse_copy (response.begin(), response.end(), reversedResponse.end() - static_cast<std::ptrdiff_t> (response.size()));
}

void DirectFormFir::process (const float* input, float* output, size_t len)
{
    // The new block goes right behind the taps - 1 older samples.
    std::copy (input, input + len, history.begin() + static_cast<std::ptrdiff_t> (taps - 1));
    const float* h = reversedResponse.data();
    for (size_t t = 0; t < len; ++t)
    {
        // The window's last element, x[taps - 1], is input[t] and meets response[0].
        const float* x = history.data() + t;
        float sums[lanes] = {};
        for (size_t m = 0; m < taps; m += lanes)
            for (size_t lane = 0; lane < lanes; ++lane)
                sums[lane] += h[m + lane] * x[m + lane];
        output[t] = ((sums[0] + sums[1]) + (sums[2] + sums[3])) + ((sums[4] + sums[5]) + (sums[6] + sums[7]));
    }
    // The newest taps - 1 samples move to the front; copying forwards suits a destination that
    // lies before the source.
    std::copy (history.begin() + static_cast<std::ptrdiff_t> (len), history.begin() + static_cast<std::ptrdiff_t> (len + taps - 1), history.begin());
}
