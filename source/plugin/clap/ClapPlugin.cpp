#include "ClapPlugin.h"

#include "ClapInputEvents.h"
#include "ClapPortLayouts.h"
#include "ClapTrampolines.h"

#include <algorithm>
#include <limits>

const clap::Plugin* ClapPlugin::create (const clap::Host& host)
{
    try
    {
        return &(new ClapPlugin (host))->plugin;
    }
    catch (const std::exception&)
    {
        return nullptr;
    }
}

ClapPlugin::ClapPlugin (const clap::Host& hostToUse)
    : host (hostToUse), processor (createPluginFilter()), plugin (ClapTrampolines::pluginFor (*this))
{
}

ClapPlugin::~ClapPlugin()
{
    // The window goes before the processor it shows.
    window.reset();
    processor->removeListener (this);
}

bool ClapPlugin::init()
{
    hostParams = static_cast<const clap::HostParams*> (getHostExtension (clap::paramsExtension));
    threadCheck = static_cast<const clap::HostThreadCheck*> (getHostExtension (clap::threadCheckExtension));
    processor->addListener (this);
    // The processor's buses start switched off, and most hosts never choose a layout.
    return selectLayout (0);
}

const void* ClapPlugin::getHostExtension (const char* id) const
{
    return host.getExtension != nullptr ? host.getExtension (&host, id) : nullptr;
}

bool ClapPlugin::activate (double sampleRate, std::uint32_t maxFrames)
{
    const auto maximumBlockSize = (int) std::min (maxFrames, (std::uint32_t) std::numeric_limits<int>::max());
    processor->setRateAndBufferSizeDetails (sampleRate, maximumBlockSize);
    processor->prepareToPlay (sampleRate, maximumBlockSize);
    active = true;
    return true;
}

void ClapPlugin::deactivate()
{
    processor->releaseResources();
    active = false;
}

clap::ProcessStatus ClapPlugin::process (const clap::Process& process) noexcept
{
    if (process.outEvents != nullptr)
        outgoing.sendTo (*process.outEvents);

    float* channels[2] {};
    ClapInputEvents events (process.inEvents, parameters);

    if (! prepareChannels (process, channels))
    {
        BlockSplitter::applyAll (events);
        return clap::processStatus::error;
    }

    splitter.process (channels, numOutputs, process.framesCount, events);
    return clap::processStatus::continueProcessing;
}

bool ClapPlugin::prepareChannels (const clap::Process& process, float** channels) const noexcept
{
    if (process.audioOutputsCount < 1 || process.audioOutputs == nullptr)
        return false;

    auto& output = process.audioOutputs[0];

    if (output.data32 == nullptr || output.channelCount < (std::uint32_t) numOutputs)
        return false;

    for (int channel = 0; channel < numOutputs; ++channel)
        if ((channels[channel] = output.data32[channel]) == nullptr)
            return false;

    output.constantMask = 0;
    const auto* input = process.audioInputsCount >= 1 ? process.audioInputs : nullptr;
    const auto hasInput = input != nullptr && input->data32 != nullptr && input->channelCount >= (std::uint32_t) numInputs;

    // The processor works in place, so the input goes into the output first; a host that hands the
    // same buffers for both (in-place processing) needs no copy.
    for (int channel = 0; channel < numOutputs; ++channel)
    {
        const auto* source = hasInput && channel < numInputs ? input->data32[channel] : nullptr;

        if (source == nullptr)
            std::fill (channels[channel], channels[channel] + process.framesCount, 0.0f);
        else if (source != channels[channel])
            std::copy (source, source + process.framesCount, channels[channel]);
    }

    return true;
}

std::uint32_t ClapPlugin::portCount() const
{
    return 1;
}

bool ClapPlugin::describePort (std::uint32_t index, bool isInput, clap::AudioPortInfo& info) const
{
    if (index != 0)
        return false;

    ClapPortLayouts::describePort (isInput, isInput ? numInputs : numOutputs, info);
    return true;
}

bool ClapPlugin::selectLayout (clap::Id id)
{
    // The buffers the host allocated for the active layout stay until it deactivates.
    if (active || id >= ClapPortLayouts::layouts.size())
        return false;

    const auto& layout = ClapPortLayouts::layouts[id];
    juce::AudioProcessor::BusesLayout buses;
    buses.inputBuses.add (juce::AudioChannelSet::canonicalChannelSet (layout.inputs));
    buses.outputBuses.add (juce::AudioChannelSet::canonicalChannelSet (layout.outputs));

    if (! processor->setBusesLayout (buses))
        return false;

    numInputs = layout.inputs;
    numOutputs = layout.outputs;
    return true;
}

void ClapPlugin::flush (const clap::InputEvents* in, const clap::OutputEvents* out) noexcept
{
    ClapInputEvents events (in, parameters);
    BlockSplitter::applyAll (events);

    if (out != nullptr)
        outgoing.sendTo (*out);
}

bool ClapPlugin::saveState (const clap::OutputStream& stream) const
{
    return state.save ([&stream] (const char* data, size_t size)
                       { return stream.write (&stream, data, size); });
}

bool ClapPlugin::loadState (const clap::InputStream& stream)
{
    // The processor tells its listeners of every value it restores; the host learns them from its
    // rescan instead, not as if the user had moved them.
    if (! state.load ([&stream] (char* buffer, size_t capacity)
                      { return stream.read (&stream, buffer, capacity); }))
        return false;

    if (hostParams != nullptr)
        hostParams->rescan (&host, clap::paramRescan::values);

    return true;
}

std::uint32_t ClapPlugin::latencyFrames() const
{
    return (std::uint32_t) std::max (0, processor->getLatencySamples());
}

std::uint32_t ClapPlugin::tailFrames() const
{
    // Whole frames, as the VST 2.4 build reports them.
    return (std::uint32_t) (processor->getTailLengthSeconds() * processor->getSampleRate());
}

bool ClapPlugin::isMainThread() const
{
    // Window calls from another thread would touch JUCE's components outside the message thread.
    return threadCheck == nullptr || threadCheck->isMainThread == nullptr || threadCheck->isMainThread (&host);
}

bool ClapPlugin::createWindow (const char* api, bool isFloating)
{
    if (window != nullptr || ! ClapEditorHost::embedsIn (api, isFloating) || ! isMainThread())
        return false;

    window = std::make_unique<ClapEditorHost> (*processor, host);

    if (! window->isUsable())
        window.reset();

    return window != nullptr;
}

void ClapPlugin::destroyWindow()
{
    if (isMainThread())
        window.reset();
}

void ClapPlugin::audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value)
{
    if (! state.isRestoring())
        sendToHost ({ GestureQueue::Kind::value, parameters.idOf (index), value });
}

void ClapPlugin::audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&)
{
}

void ClapPlugin::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index)
{
    sendToHost ({ GestureQueue::Kind::gestureBegin, parameters.idOf (index), 0.0 });
}

void ClapPlugin::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index)
{
    sendToHost ({ GestureQueue::Kind::gestureEnd, parameters.idOf (index), 0.0 });
}

void ClapPlugin::sendToHost (const GestureQueue::Entry& entry)
{
    // The host then calls process or, while it is not processing, flush; either hands the queue on.
    if (outgoing.push (entry) && hostParams != nullptr)
        hostParams->requestFlush (&host);
}
