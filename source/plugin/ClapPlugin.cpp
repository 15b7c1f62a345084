#include "ClapPlugin.h"

#include "ClapDescriptor.h"
#include "ClapPortLayouts.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// Serves both as the frame of an event that does not exist and as the limit that lets applyEvents
// take everything left, since no 32-bit event time can exceed it.
constexpr std::uint32_t allFrames = std::numeric_limits<std::uint32_t>::max();

// A state block is a few dozen bytes; a stream that runs on past this is not one of ours.
constexpr size_t largestState = 1 << 20;

// A host may pass no event list at all; counting that as zero keeps the callers below from ever
// reaching eventAt with a null list.
std::uint32_t eventCount (const clap::InputEvents* events)
{
    return events != nullptr ? events->size (events) : 0;
}

const clap::EventHeader* eventAt (const clap::InputEvents* events, std::uint32_t index)
{
    return events->get (events, index);
}

std::uint32_t frameOfEvent (const clap::InputEvents* events, std::uint32_t index)
{
    // Past the last event the answer is allFrames, so the minimum taken in process falls back to
    // the end of the block.
    if (index >= eventCount (events))
        return allFrames;

    const auto* event = eventAt (events, index);
    // A null event counts as frame 0, so applyEvents steps over it at once and it cannot hold back
    // the events behind it.
    return event != nullptr ? event->time : 0;
}
} // namespace

const clap::Plugin* ClapPlugin::create (const clap::Host& host)
{
    try
    {
        // The host gets the address of a member, not of the object itself; the object lives until
        // the host calls destroy. Exceptions stop here because the caller is on the far side of a
        // C interface.
        return &(new ClapPlugin (host))->plugin;
    }
    catch (const std::exception&)
    {
        return nullptr;
    }
}

// The host is kept by reference, so it must outlive the instance. Members are built in the order
// the class declares them: juceInitialiser comes before processor, so JUCE is running before
// createPluginFilter is called and shuts down after the processor is gone. Keep that order.
ClapPlugin::ClapPlugin (const clap::Host& hostToUse)
    : host (hostToUse), processor (createPluginFilter())
{
    plugin.descriptor = &getClapDescriptor();
    // This is how from() gets back to the instance, so every callback that uses it depends on this
    // line.
    plugin.pluginData = this;
    plugin.init = [] (const clap::Plugin* p)
    { return from (p).init(); };
    // Deletes the object that contains the plugin structure, so p itself is no longer valid
    // afterwards.
    plugin.destroy = [] (const clap::Plugin* p)
    { delete &from (p); };
    // The minimum frame count is ignored; only the maximum matters for preparing the processor.
    plugin.activate = [] (const clap::Plugin* p, double sampleRate, std::uint32_t, std::uint32_t maxFrames)
    { return from (p).activate (sampleRate, maxFrames); };
    plugin.deactivate = [] (const clap::Plugin* p)
    { from (p).deactivate(); };
    plugin.startProcessing = [] (const clap::Plugin*)
    { return true; };
    plugin.stopProcessing = [] (const clap::Plugin*) {};
    // The chain's 107 ms tail is left to ring out by itself, as the other formats leave it: their
    // wrappers' resets reach none of the chain's state either, and every format must sound the same.
    plugin.reset = [] (const clap::Plugin*) {};
    plugin.process = [] (const clap::Plugin* p, const clap::Process* process)
    { return process != nullptr ? from (p).process (*process) : clap::processStatus::error; };
    plugin.getExtension = [] (const clap::Plugin* p, const char* id)
    { return id != nullptr ? from (p).getExtension (id) : nullptr; };
    plugin.onMainThread = [] (const clap::Plugin*) {};
}

ClapPlugin::~ClapPlugin()
{
    // The window goes before the processor it shows.
    window.reset();
    // Harmless if init never ran, as removing a listener that was not added does nothing.
    processor->removeListener (this);
}

ClapPlugin& ClapPlugin::from (const clap::Plugin* plugin)
{
    return *static_cast<ClapPlugin*> (plugin->pluginData);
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
    // JUCE counts samples in int, so a larger maximum is cut to the int range before the cast,
    // which could otherwise turn it negative.
    const auto maximumBlockSize = (int) std::min (maxFrames, (std::uint32_t) std::numeric_limits<int>::max());
    // Stores the rate in the processor before it prepares; tailFrames reads the same rate back
    // later.
    processor->setRateAndBufferSizeDetails (sampleRate, maximumBlockSize);
    processor->prepareToPlay (sampleRate, maximumBlockSize);
    // Blocks selectLayout until deactivate clears it.
    active = true;
    return true;
}

void ClapPlugin::deactivate()
{
    processor->releaseResources();
    active = false;
}

const void* ClapPlugin::getExtension (const char* id) const
{
    // The tables are static and shared by all instances, so these pointers stay valid however long
    // the host keeps them. Names are compared by content because the host passes its own string.
    // An id that is not listed gives null, which tells the host the extension is unsupported.
    const std::pair<const char*, const void*> extensions[] = { { clap::audioPortsExtension, &audioPortsExtension },
                                                               { clap::audioPortsConfigExtension, &audioPortsConfigExtension },
                                                               { clap::paramsExtension, &paramsExtension },
                                                               { clap::stateExtension, &stateExtension },
                                                               { clap::latencyExtension, &latencyExtension },
                                                               { clap::tailExtension, &tailExtension },
                                                               { clap::guiExtension, &guiExtension },
                                                               { clap::timerSupportExtension, &timerSupportExtension },
                                                               { clap::posixFdSupportExtension, &posixFdSupportExtension } };

    for (const auto& [name, extension] : extensions)
        if (std::strcmp (id, name) == 0)
            return extension;

    return nullptr;
}

clap::ProcessStatus ClapPlugin::process (const clap::Process& process) noexcept
{
    // Runs before the output check, so the window's changes still get out in a block that ends in
    // an error.
    if (process.outEvents != nullptr)
        outgoing.sendTo (*process.outEvents);

    float* channels[2] {};
    std::uint32_t nextEvent = 0;

    if (! prepareChannels (process, channels))
    {
        // Without usable outputs nothing is rendered, but the parameter changes are still taken so
        // that the processor does not fall behind the host's automation.
        applyEvents (process.inEvents, nextEvent, allFrames);
        return clap::processStatus::error;
    }

    // Each run between two event frames is one processor block, so a change acts from its frame.
    for (std::uint32_t start = 0; start < process.framesCount;)
    {
        // Takes every event due at or before start, so the next one lies strictly later and each
        // run has at least one frame; without this step the loop could stand still. With 512
        // frames and events at 0, 100, 100 and 300, the runs are 0 to 100, 100 to 300 and 300 to
        // 512, and both events at 100 act before the second run.
        applyEvents (process.inEvents, nextEvent, start);
        const auto end = std::min (process.framesCount, frameOfEvent (process.inEvents, nextEvent));
        render (channels, start, end - start);
        start = end;
    }

    // Picks up events stamped at or past the end of the block, and all events when framesCount is
    // 0 and the loop never ran.
    applyEvents (process.inEvents, nextEvent, allFrames);
    return clap::processStatus::continueProcessing;
}

// Fills channels with the host's output pointers and puts the input signal, or silence, behind
// them. False means the outputs are missing, have too few channels or contain a null pointer; no
// samples have been written by then.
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

    // A set bit would tell the host that a channel holds one constant value, which is not known
    // for processed audio.
    output.constantMask = 0;
    const auto* input = process.audioInputsCount >= 1 ? process.audioInputs : nullptr;
    // An input port with fewer channels than the chosen layout counts as no input at all, and the
    // block starts from silence.
    const auto hasInput = input != nullptr && input->data32 != nullptr && input->channelCount >= (std::uint32_t) numInputs;

    // The processor works in place, so the input goes into the output first; a host that hands the
    // same buffers for both (in-place processing) needs no copy.
    for (int channel = 0; channel < numOutputs; ++channel)
    {
        // Output channels beyond the inputs get no source and are cleared. With one input and two
        // outputs, channel 1 starts silent instead of holding whatever the host left there.
        const auto* source = hasInput && channel < numInputs ? input->data32[channel] : nullptr;

        if (source == nullptr)
            std::fill (channels[channel], channels[channel] + process.framesCount, 0.0f);
        else if (source != channels[channel])
            std::copy (source, source + process.framesCount, channels[channel]);
    }

    return true;
}

// Processes one run directly in the host's memory: the buffer only refers to the pointers moved on
// by start, so nothing is copied back. The run array holds two pointers, so a layout with more
// than two outputs would need it, and the channels array in process, to grow.
void ClapPlugin::render (float* const* channels, std::uint32_t start, std::uint32_t numFrames) noexcept
{
    float* run[2] { channels[0] + start, numOutputs > 1 ? channels[1] + start : nullptr };
    // Referring to at most two channels uses the buffer's own space for the pointers: no allocation.
    juce::AudioBuffer<float> buffer (run, numOutputs, (int) numFrames);
    juce::MidiBuffer noMidi;

    // Read again for each run, so a bypass event at frame 100 switches the processing from frame
    // 100, not from the start of the block.
    if (bypassParam.get())
        processor->processBlockBypassed (buffer, noMidi);
    else
        processor->processBlock (buffer, noMidi);
}

// Moves the caller's cursor forward and never back, so each event is applied once however many
// runs share the list. It relies on the host's events being in time order, as CLAP requires.
void ClapPlugin::applyEvents (const clap::InputEvents* events, std::uint32_t& next, std::uint32_t untilFrame) noexcept
{
    for (const auto count = eventCount (events); next < count && frameOfEvent (events, next) <= untilFrame; ++next)
        if (const auto* event = eventAt (events, next))
            applyEvent (*event);
}

void ClapPlugin::applyEvent (const clap::EventHeader& event) noexcept
{
    // The size check comes before the cast below, so the larger structure is never read from an
    // event too short to hold it. Events of other kinds are skipped.
    if (event.spaceId != clap::coreEventSpace || event.type != clap::eventType::paramValue || event.size < sizeof (clap::ParamValueEvent))
        return;

    const auto& change = reinterpret_cast<const clap::ParamValueEvent&> (event);

    // NaN has to be refused first, because its comparisons are all false and jlimit would let it
    // through; a finite 1.5 simply becomes 1.0. It calls setValue, not setValueNotifyingHost,
    // which would notify the listener and queue the host's own change back to it.
    if (auto* parameter = findParameter (change.paramId); parameter != nullptr && std::isfinite (change.value))
        parameter->setValue ((float) juce::jlimit (0.0, 1.0, change.value));
}

// One port in each direction, whatever the layout; the layouts differ only in channel counts.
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

    // The channel counts change only after the processor has accepted the buses, so
    // prepareChannels and render never work with a layout the processor refused.
    if (! processor->setBusesLayout (buses))
        return false;

    numInputs = layout.inputs;
    numOutputs = layout.outputs;
    return true;
}

juce::AudioProcessorParameter* ClapPlugin::findParameter (clap::Id id) const
{
    const auto& parameters = processor->getParameters();

    // The processor's own parameters are looked up first, so bypassId has to equal their number.
    // With three parameters, ids 0 to 2 are found here and 3 is the bypass; a fourth would take id
    // 3 and hide the bypass.
    if (id < (clap::Id) parameters.size())
        return parameters[(int) id];

    // The bypass belongs to this class and not to the processor, so it needs its own case. The
    // cast is there because this lookup is const while its callers may set the value.
    return id == bypassId ? const_cast<juce::AudioParameterBool*> (&bypassParam) : nullptr;
}

std::uint32_t ClapPlugin::parameterCount() const
{
    // One more than the processor has, for the bypass.
    return (std::uint32_t) processor->getParameters().size() + 1;
}

bool ClapPlugin::describeParameter (std::uint32_t index, clap::ParamInfo& info) const
{
    // Indices and ids coincide: the processor's parameters in order, then the bypass.
    const auto* parameter = findParameter (index);

    if (parameter == nullptr)
        return false;

    info = {};
    info.id = index;
    info.flags = parameter->isAutomatable() ? clap::paramFlag::isAutomatable : 0;

    if (index == bypassId)
        info.flags |= clap::paramFlag::isBypass | clap::paramFlag::isStepped;

    // The size given to copyToUTF8 is in bytes and includes the terminator, so a name with
    // multi-byte characters is cut to fit even when its character count is within the limit.
    parameter->getName ((int) clap::nameSize - 1).copyToUTF8 (info.name, clap::nameSize);
    info.minValue = 0.0;
    info.maxValue = 1.0;
    // Already normalised, like the 0 to 1 range declared above it.
    info.defaultValue = parameter->getDefaultValue();
    return true;
}

bool ClapPlugin::getParameterValue (clap::Id id, double& value) const
{
    const auto* parameter = findParameter (id);

    if (parameter == nullptr)
        return false;

    value = parameter->getValue();
    return true;
}

// The value is the normalised one, and the parameter turns it into its display text. A text longer
// than the host's buffer is cut, with the terminator still inside capacity; a capacity of 0 leaves
// no room even for that and is refused.
bool ClapPlugin::valueToText (clap::Id id, double value, char* text, std::uint32_t capacity) const
{
    const auto* parameter = findParameter (id);

    if (parameter == nullptr || text == nullptr || capacity == 0)
        return false;

    // The VST3 build asks for up to 128 characters too.
    parameter->getText ((float) value, 128).copyToUTF8 (text, capacity);
    return true;
}

bool ClapPlugin::textToValue (clap::Id id, const char* text, double& value) const
{
    const auto* parameter = findParameter (id);

    if (parameter == nullptr || text == nullptr)
        return false;

    // The parameter parses its own text and gives back a normalised value, the reverse of
    // valueToText.
    value = parameter->getValueForText (juce::String::fromUTF8 (text));
    return true;
}

// Does the event work of process without audio. There are no runs to split, so all events apply at
// once whatever their frame. If out is null, the queue simply waits for the next call.
void ClapPlugin::flush (const clap::InputEvents* in, const clap::OutputEvents* out) noexcept
{
    std::uint32_t next = 0;
    applyEvents (in, next, allFrames);

    if (out != nullptr)
        outgoing.sendTo (*out);
}

bool ClapPlugin::saveState (const clap::OutputStream& stream) const
{
    juce::MemoryBlock block;
    processor->getStateInformation (block);

    // The host's stream may take fewer bytes than offered, so the rest is offered again: of 60
    // bytes, a first write of 40 leaves 20 for the second round.
    for (size_t written = 0; written < block.getSize();)
    {
        const auto result = stream.write (&stream, static_cast<const char*> (block.getData()) + written, block.getSize() - written);

        // Zero counts as failure too, since a stream that takes nothing would keep this loop going
        // for ever.
        if (result <= 0)
            return false;

        written += (size_t) result;
    }

    return true;
}

// Collects the whole stream before the processor sees any of it, so a failed read leaves the
// current settings as they were.
bool ClapPlugin::loadState (const clap::InputStream& stream)
{
    juce::MemoryOutputStream bytes;
    char chunk[4096];

    for (;;)
    {
        const auto result = stream.read (&stream, chunk, sizeof (chunk));

        // Tested before the end of the stream is accepted, so no more than 1,048,576 bytes ever
        // reach the processor and the cast to int below cannot overflow.
        if (result < 0 || bytes.getDataSize() > largestState)
            return false;

        // Zero marks the end of the stream. A short read does not, so the loop goes on after one.
        if (result == 0)
            break;

        bytes.write (chunk, (size_t) result);
    }

    // The processor tells its listeners of every value it restores; the host learns them from its
    // rescan instead, not as if the user had moved them.
    restoringState = true;
    // Must stay between the two flag changes: the listener callback runs during this call and
    // checks the flag.
    processor->setStateInformation (bytes.getData(), (int) bytes.getDataSize());
    restoringState = false;

    if (hostParams != nullptr)
        hostParams->rescan (&host, clap::paramRescan::values);

    return true;
}

std::uint32_t ClapPlugin::tailFrames() const
{
    // Whole frames, as the VST 2.4 build reports them.
    return (std::uint32_t) (processor->getTailLengthSeconds() * processor->getSampleRate());
}

// A host that offers no thread check is taken to be calling from the right thread.
bool ClapPlugin::isMainThread() const
{
    // Window calls from another thread would touch JUCE's components outside the message thread.
    return threadCheck == nullptr || threadCheck->isMainThread == nullptr || threadCheck->isMainThread (&host);
}

bool ClapPlugin::createWindow (const char* api, bool isFloating)
{
    // The null test has to come before strcmp. A second create is refused while a window exists,
    // so the host must destroy the first one.
    if (window != nullptr || isFloating || api == nullptr || std::strcmp (api, ClapEditorHost::windowApi()) != 0 || ! isMainThread())
        return false;

    window = std::make_unique<ClapEditorHost> (*processor, host);

    // Construction alone does not mean the window can be shown, so an unusable one is dropped at
    // once and the host is told that creation failed.
    if (! window->isUsable())
        window.reset();

    return window != nullptr;
}

void ClapPlugin::destroyWindow()
{
    // Does nothing on another thread; the window then stays until a later call or the destructor.
    if (isMainThread())
        window.reset();
}

// The common gate for the window callbacks below: the call runs only if a window exists and the
// thread is right, and otherwise the result is false. The tests run in this order, so call never
// gets a null window.
template <typename Call>
bool ClapPlugin::withWindow (Call&& call)
{
    return window != nullptr && isMainThread() && call (*window);
}

void ClapPlugin::audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value)
{
    // The listener's index serves directly as the CLAP id, because findParameter numbers the
    // processor's parameters the same way.
    if (! restoringState)
        sendToHost ({ ClapOutgoingEvents::Kind::value, (clap::Id) index, value });
}

// Pure virtual in JUCE's listener, so it needs a body; nothing is passed on to the host from here.
void ClapPlugin::audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&)
{
}

void ClapPlugin::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index)
{
    // The 0.0 only fills the entry; a gesture event carries no value.
    sendToHost ({ ClapOutgoingEvents::Kind::gestureBegin, (clap::Id) index, 0.0 });
}

void ClapPlugin::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index)
{
    sendToHost ({ ClapOutgoingEvents::Kind::gestureEnd, (clap::Id) index, 0.0 });
}

void ClapPlugin::sendToHost (const ClapOutgoingEvents::Entry& entry)
{
    // The host then calls process or, while it is not processing, flush; either hands the queue on.
    if (outgoing.push (entry) && hostParams != nullptr)
        hostParams->requestFlush (&host);
}

// The entries in this table and those below are matched to the C structure by position alone, so
// their order must follow the structure. The lambdas capture nothing, which is what lets them
// become plain function pointers.
const clap::PluginAudioPorts ClapPlugin::audioPortsExtension {
    [] (const clap::Plugin* p, bool)
    { return from (p).portCount(); },
    [] (const clap::Plugin* p, std::uint32_t index, bool isInput, clap::AudioPortInfo* info)
    { return info != nullptr && from (p).describePort (index, isInput, *info); }
};

const clap::PluginAudioPortsConfig ClapPlugin::audioPortsConfigExtension {
    [] (const clap::Plugin*)
    { return (std::uint32_t) ClapPortLayouts::layouts.size(); },
    [] (const clap::Plugin*, std::uint32_t index, clap::AudioPortsConfig* config)
    {
    // The layouts are the same for every instance, so this answers without looking one up.
    if (config == nullptr || index >= ClapPortLayouts::layouts.size())
        return false;

    ClapPortLayouts::describeLayout (index, *config);
    return true;
    },
    [] (const clap::Plugin* p, clap::Id id)
    { return from (p).selectLayout (id); } };

// The host's output pointers are checked here, before the members take them as references;
// valueToText and textToValue check the text pointers themselves.
const clap::PluginParams ClapPlugin::paramsExtension {
    [] (const clap::Plugin* p)
    { return from (p).parameterCount(); },
    [] (const clap::Plugin* p, std::uint32_t index, clap::ParamInfo* info)
    { return info != nullptr && from (p).describeParameter (index, *info); },
    [] (const clap::Plugin* p, clap::Id id, double* value)
    { return value != nullptr && from (p).getParameterValue (id, *value); },
    [] (const clap::Plugin* p, clap::Id id, double value, char* text, std::uint32_t capacity)
    { return from (p).valueToText (id, value, text, capacity); },
    [] (const clap::Plugin* p, clap::Id id, const char* text, double* value)
    { return value != nullptr && from (p).textToValue (id, text, *value); },
    [] (const clap::Plugin* p, const clap::InputEvents* in, const clap::OutputEvents* out)
    { from (p).flush (in, out); }
};

const clap::PluginState ClapPlugin::stateExtension {
    [] (const clap::Plugin* p, const clap::OutputStream* stream)
    { return stream != nullptr && from (p).saveState (*stream); },
    [] (const clap::Plugin* p, const clap::InputStream* stream)
    { return stream != nullptr && from (p).loadState (*stream); }
};

// A negative latency is raised to 0 first, because the unsigned cast would turn -1 into
// 4294967295.
const clap::PluginLatency ClapPlugin::latencyExtension {
    [] (const clap::Plugin* p)
    { return (std::uint32_t) std::max (0, from (p).processor->getLatencySamples()); }
};

const clap::PluginTail ClapPlugin::tailExtension {
    [] (const clap::Plugin* p)
    { return from (p).tailFrames(); }
};

// Questions about the window system are answered without an instance, so the host can ask before
// it creates a window. The size, scale, parent and visibility calls go through withWindow and give
// false when there is none.
const clap::PluginGui ClapPlugin::guiExtension {
    [] (const clap::Plugin*, const char* api, bool isFloating)
    { return ! isFloating && api != nullptr && std::strcmp (api, ClapEditorHost::windowApi()) == 0; },
    [] (const clap::Plugin*, const char** api, bool* isFloating)
    {
    // Both values are filled in together or not at all.
    if (api == nullptr || isFloating == nullptr)
        return false;

    *api = ClapEditorHost::windowApi();
    *isFloating = false;
    return true;
    },
    [] (const clap::Plugin* p, const char* api, bool isFloating)
    { return from (p).createWindow (api, isFloating); },
    [] (const clap::Plugin* p)
    { from (p).destroyWindow(); },
    [] (const clap::Plugin* p, double scale)
    { return from (p).withWindow ([scale] (ClapEditorHost& w)
                                  { return w.setScale (scale); }); },
    [] (const clap::Plugin* p, std::uint32_t* width, std::uint32_t* height)
    { return width != nullptr && height != nullptr && from (p).withWindow ([=] (ClapEditorHost& w)
                                                                           { return w.getSize (*width, *height); }); },
    // Only the scale menu changes the size, so the host's frame does not.
    [] (const clap::Plugin*)
    { return false; },
    [] (const clap::Plugin*, clap::GuiResizeHints*)
    { return false; },
    [] (const clap::Plugin*, std::uint32_t*, std::uint32_t*)
    { return false; },
    [] (const clap::Plugin* p, std::uint32_t width, std::uint32_t height)
    { return from (p).withWindow ([=] (ClapEditorHost& w)
                                  { return w.setSize (width, height); }); },
    [] (const clap::Plugin* p, const clap::Window* parent)
    { return parent != nullptr && from (p).withWindow ([parent] (ClapEditorHost& w)
                                                       { return w.setParent (*parent); }); },
    [] (const clap::Plugin*, const clap::Window*)
    { return false; },
    [] (const clap::Plugin*, const char*) {},
    [] (const clap::Plugin* p)
    { return from (p).withWindow ([] (ClapEditorHost& w)
                                  { return w.setVisible (true); }); },
    [] (const clap::Plugin* p)
    { return from (p).withWindow ([] (ClapEditorHost& w)
                                  { return w.setVisible (false); }); } };

// A tick that arrives after the window has gone is ignored by withWindow, so the event loop is
// never reached through a destroyed window.
const clap::PluginTimerSupport ClapPlugin::timerSupportExtension {
    [] (const clap::Plugin* p, clap::Id timerId)
    { from (p).withWindow ([timerId] (ClapEditorHost& w)
                           {
                               w.getEventLoop().onTimer (timerId);
                               // Only satisfies withWindow, which expects a bool; the result is
                               // not used.
                               return true; }); }
};

// Works like the timer table; the flags saying what happened on the descriptor are not passed on.
const clap::PluginPosixFdSupport ClapPlugin::posixFdSupportExtension {
    [] (const clap::Plugin* p, int fd, std::uint32_t)
    { from (p).withWindow ([fd] (ClapEditorHost& w)
                           {
                               w.getEventLoop().onFd (fd);
                               return true; }); }
};
