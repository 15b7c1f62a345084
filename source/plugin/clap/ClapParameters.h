#pragma once

#include "ClapInterface.h"
#include "HostParameterMap.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** The processor's parameters as a CLAP host sees them: the ids of the parameter table (0, 1, 2
    for Amount, LowPass, Mix, as in the VST3 build, and 3 for the bypass), normalised 0..1 values,
    and the VST3 build's texts and defaults, so automation matches that build. The host's bypass
    parameter is the VST3 build's, the same class with the same texts. */
class ClapParameters final
{
public:
    explicit ClapParameters (const juce::AudioProcessor& processor);

    std::uint32_t count() const;
    bool describe (std::uint32_t index, clap::ParamInfo& info) const;
    bool getValue (clap::Id id, double& value) const;
    bool valueToText (clap::Id id, double value, char* text, std::uint32_t capacity) const;
    bool textToValue (clap::Id id, const char* text, double& value) const;

    /** Applies a host's event if it is a value for one of ours. Audio thread; never allocates. */
    void apply (const clap::EventHeader& event) noexcept;

    /** The id the host knows the processor's parameter at this index by. */
    clap::Id idOf (int parameterIndex) const;

    const juce::AudioParameterBool& getBypass() const { return bypass; }

private:
    juce::AudioParameterBool bypass { "byps", "Bypass", false };
    HostParameterMap ids;
};
