#include "HostParameterMap.h"

HostParameterMap::HostParameterMap (const juce::AudioProcessor& processor, juce::AudioProcessorParameter& bypassToAdd, std::uint32_t bypassIdToUse, IdRule rule)
    : parameters (processor.getParameters()), bypass (bypassToAdd), bypassId (bypassIdToUse), idAt (rule)
{
    // Every id below size(), none twice: then no id is missing either.
    jassert (bypassId < size());

    for (int index = 0; index < parameters.size(); ++index)
        jassert (idOf (index) < size() && idOf (index) != bypassId && find (idOf (index)) == parameters[index]);
}

std::uint32_t HostParameterMap::size() const noexcept
{
    return (std::uint32_t) parameters.size() + 1;
}

juce::AudioProcessorParameter* HostParameterMap::find (std::uint32_t id) const noexcept
{
    if (id == bypassId)
        return &bypass;

    for (int index = 0; index < parameters.size(); ++index)
        if (idOf (index) == id)
            return parameters[index];

    return nullptr;
}

std::uint32_t HostParameterMap::idOf (int parameterIndex) const noexcept
{
    return idAt ((size_t) parameterIndex);
}

bool HostParameterMap::isBypass (std::uint32_t id) const noexcept
{
    return id == bypassId;
}
