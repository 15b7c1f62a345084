#pragma once

#include "ClapInterface.h"
#include "HostParameterMap.h"
#include "ModulationTarget.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

/** The processor's parameters as a CLAP host sees them: the ids of the parameter table (0, 1, 2
    for Amount, LowPass, Mix, as in the VST3 build, and 3 for the bypass), normalised 0..1 values,
    and the VST3 build's defaults and texts, the texts followed by their unit as VST 2.4 hosts show
    them, so automation matches those builds. A modulation amount is an offset on top of a
    parameter's value that the processing follows and the value never takes. The host's bypass
    parameter is the VST3 build's, the same class with the same texts. */
class ClapParameters final
{
public:
    explicit ClapParameters (juce::AudioProcessor& processor);

    std::uint32_t count() const;
    bool describe (std::uint32_t index, clap::ParamInfo& info) const;
    bool getValue (clap::Id id, double& value) const;
    bool valueToText (clap::Id id, double value, char* text, std::uint32_t capacity) const;
    bool textToValue (clap::Id id, const char* text, double& value) const;

    /** The hardware controllers' page: the table's parameters in its order, the first eight of
        them if it ever holds more. The bypass stays off it: hosts have a switch of their own. */
    static bool describeRemotePage (std::uint32_t index, clap::RemoteControlsPage& page);
    static constexpr std::uint32_t remotePageCount = 1;

    /** Every parameter's value, in the order of their ids. */
    std::vector<double> values() const;

    /** Applies a host's event if it is a value or a modulation amount for one of ours. Audio
        thread, or the main thread while not processing; never allocates. */
    void apply (const clap::EventHeader& event) noexcept;

    /** Drops every modulation the host sent, as its reset asks. */
    void clearModulation() noexcept;

    /** The id the host knows the processor's parameter at this index by. */
    clap::Id idOf (int parameterIndex) const;

    const juce::AudioParameterBool& getBypass() const { return bypass; }

private:
    void applyValue (const clap::ParamValueEvent& change) noexcept;
    void applyModulation (const clap::ParamModEvent& change) noexcept;

    juce::AudioParameterBool bypass { "byps", "Bypass", false };
    HostParameterMap ids;
    // The processor's parameters are modulatable when it takes offsets; the bypass never is.
    ModulationTarget* const modulation;
};
