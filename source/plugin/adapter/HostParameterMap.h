#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstddef>
#include <cstdint>

/** The numbers a host knows the parameters by: the processor's parameters and the bypass an
    adapter adds, each under the id the format's rule gives it. The rule is the product's (its
    parameter table), so an id never changes; it must leave no gaps, so that a host's listing
    index is the id. */
class HostParameterMap final
{
public:
    /** The id of the processor's parameter at an index. */
    using IdRule = std::uint32_t (*) (size_t parameterIndex);

    HostParameterMap (const juce::AudioProcessor& processor, juce::AudioProcessorParameter& bypass, std::uint32_t bypassId, IdRule idAt);

    /** The number of ids: the processor's parameters and the bypass. */
    std::uint32_t size() const noexcept;

    /** The parameter under this id; nullptr for an id no parameter has. Any thread; never allocates. */
    juce::AudioProcessorParameter* find (std::uint32_t id) const noexcept;

    /** The id of the processor's parameter at this index. */
    std::uint32_t idOf (int parameterIndex) const noexcept;

    bool isBypass (std::uint32_t id) const noexcept;

private:
    const juce::Array<juce::AudioProcessorParameter*>& parameters;
    juce::AudioProcessorParameter& bypass;
    const std::uint32_t bypassId;
    const IdRule idAt;
};
