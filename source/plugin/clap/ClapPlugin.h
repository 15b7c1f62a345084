#pragma once

#include "BlockSplitter.h"
#include "ClapEditorHost.h"
#include "ClapInterface.h"
#include "ClapOutgoingEvents.h"
#include "ClapParameters.h"
#include "StateBridge.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** One CLAP plug-in instance: translates a CLAP host's calls into the calls every other format's
    wrapper makes on the same processor, and nothing more. The host's C calls arrive through
    ClapTrampolines. The host's bypass parameter switches the processor to its bypassed
    processing, which fades as in the other formats. Events arrive at their frame and the block
    is split there. */
class ClapPlugin final : private juce::AudioProcessorListener
{
public:
    /** A new instance for this host, owned by the host through the returned structure until it
        calls destroy. Main thread. */
    static const clap::Plugin* create (const clap::Host& host);

    ~ClapPlugin() override;

    // Lifecycle.
    bool init();
    bool activate (double sampleRate, std::uint32_t maxFrames);
    void deactivate();
    clap::ProcessStatus process (const clap::Process& process) noexcept;

    // Ports.
    std::uint32_t portCount() const;
    bool describePort (std::uint32_t index, bool isInput, clap::AudioPortInfo& info) const;
    bool selectLayout (clap::Id id);

    // Parameters.
    const ClapParameters& getParameters() const { return parameters; }
    void flush (const clap::InputEvents* in, const clap::OutputEvents* out) noexcept;

    // State.
    bool saveState (const clap::OutputStream& stream) const;
    bool loadState (const clap::InputStream& stream);

    std::uint32_t latencyFrames() const;
    std::uint32_t tailFrames() const;

    // The window.
    bool createWindow (const char* api, bool isFloating);
    void destroyWindow();
    /** Runs call on the open window on the main thread; false when there is none or it fails. */
    template <typename Call>
    bool withWindow (Call&& call)
    {
        return window != nullptr && isMainThread() && call (*window);
    }

private:
    explicit ClapPlugin (const clap::Host& host);

    const void* getHostExtension (const char* id) const;
    bool prepareChannels (const clap::Process& process, float** channels) const noexcept;
    bool isMainThread() const;

    // The window's parameter changes, on their way to the host.
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override;
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override;
    void sendToHost (const GestureQueue::Entry& entry);

    const clap::Host& host;
    const clap::HostParams* hostParams = nullptr;
    const clap::HostThreadCheck* threadCheck = nullptr;
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    const std::unique_ptr<juce::AudioProcessor> processor;
    ClapParameters parameters { *processor };
    BlockSplitter splitter { *processor, parameters.getBypass() };
    StateBridge state { *processor };
    int numInputs = 2, numOutputs = 2;
    bool active = false;
    ClapOutgoingEvents outgoing;
    std::unique_ptr<ClapEditorHost> window;
    clap::Plugin plugin;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClapPlugin)
};
