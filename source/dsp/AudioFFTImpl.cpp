#include "AudioFFTImpl.h"

#include "OouraFFT.h"

namespace audiofft
{
namespace details
{
    AudioFFTImpl::~AudioFFTImpl() = default;

    std::unique_ptr<AudioFFTImpl> createImpl()
    {
        return std::make_unique<OouraFFT>();
    }
} // namespace details
} // namespace audiofft
