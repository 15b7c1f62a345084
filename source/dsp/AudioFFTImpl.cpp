#include "AudioFFTImpl.h"

#include "OouraFFT.h"

namespace audiofft
{
namespace details
{
    AudioFFTImpl::~AudioFFTImpl() = default;

    std::unique_ptr<AudioFFTImpl> createImpl (Arithmetic arithmetic)
    {
        if (arithmetic == Arithmetic::singlePrecision)
            return std::make_unique<OouraFFT<float>>();
        return std::make_unique<OouraFFT<double>>();
    }
} // namespace details
} // namespace audiofft
