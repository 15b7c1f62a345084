#include "HostParameterMap.h"

#include <algorithm>

HostParameterMap::HostParameterMap (const juce::AudioProcessor& processor, juce::AudioProcessorParameter& bypassToAdd, std::uint32_t bypassIdToUse)
    : parameters (processor.getParameters()), bypass (bypassToAdd), bypassId (std::min (bypassIdToUse, (std::uint32_t) parameters.size()))
{
}

std::uint32_t HostParameterMap::size() const noexcept
{
    return (std::uint32_t) parameters.size() + 1;
}

juce::AudioProcessorParameter* HostParameterMap::find (std::uint32_t id) const noexcept
{
    if (id == bypassId)
        return &bypass;

    const auto index = id < bypassId ? id : id - 1;
    return index < (std::uint32_t) parameters.size() ? parameters[(int) index] : nullptr;
}

std::uint32_t HostParameterMap::idOf (int parameterIndex) const noexcept
{
    const auto index = (std::uint32_t) parameterIndex;
    return index < bypassId ? index : index + 1;
}

bool HostParameterMap::isBypass (std::uint32_t id) const noexcept
{
    return id == bypassId;
}
