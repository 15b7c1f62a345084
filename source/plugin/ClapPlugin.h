#pragma once

#include "ClapEditorHost.h"
#include "ClapInterface.h"
#include "ClapOutgoingEvents.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

/** One CLAP plug-in instance: translates a CLAP host's calls into the calls every other format's
    wrapper makes on the same processor, and nothing more.

    Parameters keep the VST3 build's ids (0, 1, 2 for Amount, LowPass, Mix and 3 for the bypass),
    and their values are the normalised 0..1 values, so texts, defaults and automation match that
    build. The host's bypass parameter switches the processor to its bypassed processing, which
    fades as in the other formats. Events arrive at their frame and the block is split there. */
class ClapPlugin final : private juce::AudioProcessorListener
{
public:
    /** A new instance for this host, owned by the host through the returned structure until it
        calls destroy. Main thread. */
    static const clap::Plugin* create (const clap::Host& host);

    ~ClapPlugin() override;

    static constexpr clap::Id bypassId = 3;

private:
    explicit ClapPlugin (const clap::Host& host);

    static ClapPlugin& from (const clap::Plugin* plugin);

    // Lifecycle.
    bool init();
    bool activate (double sampleRate, std::uint32_t maxFrames);
    void deactivate();
    clap::ProcessStatus process (const clap::Process& process) noexcept;
    const void* getExtension (const char* id) const;
    const void* getHostExtension (const char* id) const;

    // Audio.
    bool prepareChannels (const clap::Process& process, float** channels) const noexcept;
    void render (float* const* channels, std::uint32_t start, std::uint32_t numFrames) noexcept;
    void applyEvents (const clap::InputEvents* events, std::uint32_t& next, std::uint32_t untilFrame) noexcept;
    void applyEvent (const clap::EventHeader& event) noexcept;

    // Ports.
    std::uint32_t portCount() const;
    bool describePort (std::uint32_t index, bool isInput, clap::AudioPortInfo& info) const;
    bool selectLayout (clap::Id id);

    // Parameters.
    juce::AudioProcessorParameter* findParameter (clap::Id id) const;
    std::uint32_t parameterCount() const;
    bool describeParameter (std::uint32_t index, clap::ParamInfo& info) const;
    bool getParameterValue (clap::Id id, double& value) const;
    bool valueToText (clap::Id id, double value, char* text, std::uint32_t capacity) const;
    bool textToValue (clap::Id id, const char* text, double& value) const;
    void flush (const clap::InputEvents* in, const clap::OutputEvents* out) noexcept;

    // State.
    bool saveState (const clap::OutputStream& stream) const;
    bool loadState (const clap::InputStream& stream);

    std::uint32_t tailFrames() const;

    // The window.
    bool isMainThread() const;
    bool createWindow (const char* api, bool isFloating);
    void destroyWindow();
    template <typename Call>
    bool withWindow (Call&& call);

    // The window's parameter changes, on their way to the host.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override;
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override;
    void sendToHost (const ClapOutgoingEvents::Entry& entry);

    static const clap::PluginAudioPorts audioPortsExtension;
    static const clap::PluginAudioPortsConfig audioPortsConfigExtension;
    static const clap::PluginParams paramsExtension;
    static const clap::PluginState stateExtension;
    static const clap::PluginLatency latencyExtension;
    static const clap::PluginTail tailExtension;
    static const clap::PluginGui guiExtension;
    static const clap::PluginTimerSupport timerSupportExtension;
    static const clap::PluginPosixFdSupport posixFdSupportExtension;

    const clap::Host& host;
    const clap::HostParams* hostParams = nullptr;
    const clap::HostThreadCheck* threadCheck = nullptr;
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    const std::unique_ptr<juce::AudioProcessor> processor;
    // The VST3 build's bypass parameter, the same class with the same texts.
    juce::AudioParameterBool bypassParam { "byps", "Bypass", false };
    int numInputs = 2, numOutputs = 2;
    bool restoringState = false;
    bool active = false;
    ClapOutgoingEvents outgoing;
    std::unique_ptr<ClapEditorHost> window;
    clap::Plugin plugin;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClapPlugin)
};
