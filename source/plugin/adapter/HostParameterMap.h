#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>

/** The numbers a host knows the parameters by: the processor's parameters and the bypass an
    adapter adds, each under an id that never changes. The bypass keeps the id it is given; the
    parameters take the ids below it in their order and those above it after it, so a parameter
    added at the end takes the next free id and no saved id moves. The ids have no gaps, so a
    host's listing index is the id. */
class HostParameterMap final
{
public:
    /** Ids past the processor's last parameter are never the bypass's. */
    HostParameterMap (const juce::AudioProcessor& processor, juce::AudioProcessorParameter& bypass, std::uint32_t bypassId);

    /** The number of ids: the processor's parameters and the bypass. */
    std::uint32_t size() const noexcept;

    /** The parameter under this id; nullptr for an id no parameter has. Any thread. */
    juce::AudioProcessorParameter* find (std::uint32_t id) const noexcept;

    /** The id of the processor's parameter at this index. */
    std::uint32_t idOf (int parameterIndex) const noexcept;

    bool isBypass (std::uint32_t id) const noexcept;

private:
    const juce::Array<juce::AudioProcessorParameter*>& parameters;
    juce::AudioProcessorParameter& bypass;
    const std::uint32_t bypassId;
};
