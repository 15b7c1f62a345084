#pragma once

#include "BlockSplitter.h"
#include "Lv2PortWatch.h"
#include "Lv2Ports.h"
#include "Lv2Urids.h"
#include "StateBridge.h"
#include "Zp44PluginProcessor.h"

#include <lv2/atom/atom.h>
#include <lv2/core/lv2.h>
#include <lv2/state/state.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

/** One LV2 plug-in instance: translates an LV2 host's calls into the calls every other format's
    wrapper makes on the same processor, and nothing more.

    The host needs to offer nothing: without urid:map the atom ports and the state are left
    alone, without options the processor is prepared for a block length of its own and longer
    runs go through in pieces. Control inputs act when the host changes them, patch:Set messages
    at their frame, so whichever came last holds. */
class Lv2Plugin final
{
public:
    Lv2Plugin (double sampleRate, const std::string& pluginUri, const LV2_Feature* const* features);
    ~Lv2Plugin();

    void connectPort (std::uint32_t port, void* data) noexcept;
    void activate();
    void deactivate();
    void run (std::uint32_t numFrames) noexcept;

    LV2_State_Status save (LV2_State_Store_Function store, LV2_State_Handle handle);
    LV2_State_Status restore (LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle);

    /** The processor, for the window, which the host reaches through instance-access. */
    Zp44PluginProcessor& getProcessor() noexcept { return *processor; }

    /** While a state is restored, the values the processor announces are the state's. */
    bool isRestoringState() const noexcept { return stateBridge.isRestoring(); }

    /** The block length the processor is prepared for when the host announces none. */
    static constexpr int ownBlockLength = 4096;
    /** The longest block the processor is prepared for, whatever a host announces. */
    static constexpr int longestBlockLength = 8192;

private:
    static int announcedBlockLength (const LV2_Feature* const* features, const Lv2Urids& urids);

    /** Sets the parameters whose control port changed; remember says whether the ports count as
        seen from now on (run() does; save(), which may come during a run, does not). */
    void applyControlPorts (bool remember) noexcept;
    static void applyEvent (void* self, const LV2_Atom_Event& event) noexcept;
    void applyPatchSet (const LV2_Atom_Object& object) noexcept;
    void preparePiece (std::uint32_t start, std::uint32_t numFrames, float** channels) noexcept;
    void writeOutputPorts() noexcept;
    void writeAtomOutput() noexcept;
    void silenceOutputs (std::uint32_t numFrames) noexcept;

    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    const std::unique_ptr<Zp44PluginProcessor> processor;
    const double sampleRate;
    std::optional<Lv2Urids> urids;
    // The host's enabled port, as the bypass the block split follows.
    juce::AudioParameterBool bypassParam { "byps", "Bypass", false };
    BlockSplitter splitter { *processor, bypassParam };
    StateBridge stateBridge { *processor };
    int preparedBlockLength = ownBlockLength;

    std::array<const float*, 2> audioInputs {};
    std::array<float*, 2> audioOutputs {};
    const LV2_Atom_Sequence* atomInput = nullptr;
    LV2_Atom_Sequence* atomOutput = nullptr;
    float* latencyOutput = nullptr;
    const float* freeWheelingInput = nullptr;
    const float* enabledInput = nullptr;
    std::array<const float*, Lv2Ports::parameters.size()> parameterInputs {};
    float* meterOutput = nullptr;

    std::array<Lv2PortWatch, Lv2Ports::parameters.size()> watches;
    // The normalised values last sent as patch:Set, so the atom output tells a host each change once.
    std::array<float, Lv2Ports::parameters.size()> reported {};
    bool getRequested = false;
    bool active = false;
    // Where the output goes for outputs the host left unconnected.
    juce::AudioBuffer<float> scratch;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Lv2Plugin)
};
