#include "AudioFFTImpl.h"

namespace audiofft
{
namespace details
{
    AudioFFTImpl::~AudioFFTImpl() = default;
} // namespace details
} // namespace audiofft
