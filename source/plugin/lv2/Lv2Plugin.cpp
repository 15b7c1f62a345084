#include "Lv2Plugin.h"

#include "Lv2AtomEvents.h"
#include "Lv2Features.h"

#include <lv2/atom/util.h>
#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
const LV2_URID_Map* findMap (const LV2_Feature* const* features)
{
    const auto* map = Lv2Features::find<const LV2_URID_Map> (features, LV2_URID__map);
    return map != nullptr && map->map != nullptr ? map : nullptr;
}

// A toggle the host left unconnected, or set to NaN, reads as its default.
bool isOn (const float* port, bool byDefault) noexcept
{
    return port == nullptr || std::isnan (*port) ? byDefault : *port >= 0.5f;
}
} // namespace

Lv2Plugin::Lv2Plugin (double rate, const std::string& pluginUri, const LV2_Feature* const* features)
    : processor (std::make_unique<Zp44PluginProcessor>()), sampleRate (rate)
{
    if (const auto* map = findMap (features))
    {
        urids.emplace (*map, pluginUri);
        preparedBlockLength = announcedBlockLength (features, *urids);
    }

    for (size_t index = 0; index < reported.size(); ++index)
        reported[index] = std::numeric_limits<float>::quiet_NaN();
}

Lv2Plugin::~Lv2Plugin() = default;

int Lv2Plugin::announcedBlockLength (const LV2_Feature* const* features, const Lv2Urids& ids)
{
    const auto* options = Lv2Features::find<const LV2_Options_Option> (features, LV2_OPTIONS__options);

    for (auto* option = options; option != nullptr && option->key != 0; ++option)
        if ((option->key == ids.maxBlockLength || option->key == ids.nominalBlockLength) && option->type == ids.atomInt
            && option->size == sizeof (std::int32_t) && option->value != nullptr)
            if (const auto length = *static_cast<const std::int32_t*> (option->value); length > 0)
                return std::min (length, longestBlockLength);

    return ownBlockLength;
}

void Lv2Plugin::connectPort (std::uint32_t port, void* data) noexcept
{
    auto* samples = static_cast<float*> (data);

    switch (port)
    {
        case Lv2Ports::audioIn1:
        case Lv2Ports::audioIn2:
            audioInputs[port - Lv2Ports::audioIn1] = samples;
            break;
        case Lv2Ports::audioOut1:
        case Lv2Ports::audioOut2:
            audioOutputs[port - Lv2Ports::audioOut1] = samples;
            break;
        case Lv2Ports::atomIn:
            atomInput = static_cast<const LV2_Atom_Sequence*> (data);
            break;
        case Lv2Ports::atomOut:
            atomOutput = static_cast<LV2_Atom_Sequence*> (data);
            break;
        case Lv2Ports::latency:
            latencyOutput = samples;
            break;
        case Lv2Ports::freeWheeling:
            freeWheelingInput = samples;
            break;
        case Lv2Ports::enabled:
            enabledInput = samples;
            break;
        case Lv2Ports::meter:
            meterOutput = samples;
            break;
        default:
            if (port >= Lv2Ports::firstParameter && port < Lv2Ports::firstParameter + parameterInputs.size())
                parameterInputs[port - Lv2Ports::firstParameter] = samples;
            break;
    }
}

void Lv2Plugin::activate()
{
    // The processor always runs stereo: a host may connect its buffers only in run(), so which
    // ports it uses is not known before. One channel in goes through both sides, which give the
    // mono layout's output each.
    juce::AudioProcessor::BusesLayout buses;
    buses.inputBuses.add (juce::AudioChannelSet::stereo());
    buses.outputBuses.add (juce::AudioChannelSet::stereo());

    if (! processor->setBusesLayout (buses))
        return;

    processor->setRateAndBufferSizeDetails (sampleRate, preparedBlockLength);
    processor->prepareToPlay (sampleRate, preparedBlockLength);
    scratch.setSize (2, preparedBlockLength);
    active = true;
}

void Lv2Plugin::deactivate()
{
    processor->releaseResources();
    active = false;
}

void Lv2Plugin::run (std::uint32_t numFrames) noexcept
{
    applyControlPorts (true);
    processor->setNonRealtime (isOn (freeWheelingInput, false));
    // The parameter's own setter, which tells no listener: nothing here may lock.
    static_cast<juce::AudioProcessorParameter&> (bypassParam).setValue (isOn (enabledInput, true) ? 0.0f : 1.0f);

    const auto hasEvents = atomInput != nullptr && urids.has_value() && atomInput->atom.type == urids->forge.Sequence;
    Lv2AtomEvents events (hasEvents ? atomInput : nullptr, numFrames, applyEvent, this);

    if (! active)
    {
        silenceOutputs (numFrames);
        events.showStretch (0, numFrames);
        BlockSplitter::applyAll (events);
    }

    // Runs longer than the prepared length go through in pieces of it.
    for (std::uint32_t start = 0; active && start < numFrames;)
    {
        const auto length = std::min (numFrames - start, (std::uint32_t) preparedBlockLength);
        float* channels[2] {};
        preparePiece (start, length, channels);
        events.showStretch (start, start + length);
        splitter.process (channels, 2, length, events);
        start += length;
    }

    writeOutputPorts();
}

void Lv2Plugin::silenceOutputs (std::uint32_t numFrames) noexcept
{
    for (auto* output : audioOutputs)
        if (output != nullptr)
            std::fill (output, output + numFrames, 0.0f);
}

void Lv2Plugin::applyControlPorts (bool remember) noexcept
{
    auto& parameters = processor->getParameters();

    for (size_t index = 0; index < parameterInputs.size(); ++index)
        if (const auto* port = parameterInputs[index]; port != nullptr && (remember ? watches[index].takeChange (*port) : watches[index].wouldChange (*port)))
            parameters[(int) index]->setValue (Lv2Ports::normalisedFor (ParameterTable::entries[index], *port));
}

void Lv2Plugin::applyEvent (void* self, const LV2_Atom_Event& event) noexcept
{
    auto& plugin = *static_cast<Lv2Plugin*> (self);
    const auto& ids = *plugin.urids;

    if (! lv2_atom_forge_is_object_type (&ids.forge, event.body.type))
        return;

    const auto& object = reinterpret_cast<const LV2_Atom_Object&> (event.body);

    if (object.body.otype == ids.patchSet)
        plugin.applyPatchSet (object);
    else if (object.body.otype == ids.patchGet)
        plugin.getRequested = true;
}

void Lv2Plugin::applyPatchSet (const LV2_Atom_Object& object) noexcept
{
    const LV2_Atom* property = nullptr;
    const LV2_Atom* value = nullptr;
    lv2_atom_object_get (&object, urids->patchProperty, &property, urids->patchValue, &value, 0);

    if (property == nullptr || property->type != urids->forge.URID || value == nullptr)
        return;

    const auto index = urids->parameterOfProperty (reinterpret_cast<const LV2_Atom_URID*> (property)->body);

    if (index >= Lv2Ports::parameters.size())
        return;

    // The older builds' properties carry the normalised value, as their hosts and sessions send it.
    float normalised;

    if (value->type == urids->atomFloat && value->size >= sizeof (float))
        normalised = reinterpret_cast<const LV2_Atom_Float*> (value)->body;
    else if (value->type == urids->atomDouble && value->size >= sizeof (double))
        normalised = (float) reinterpret_cast<const LV2_Atom_Double*> (value)->body;
    else
        return;

    processor->getParameters()[(int) index]->setValue (normalised);
}

void Lv2Plugin::preparePiece (std::uint32_t start, std::uint32_t numFrames, float** channels) noexcept
{
    // An unconnected second input plays the first one; with neither, the input is silence.
    const float* inputs[2] { audioInputs[0], audioInputs[1] != nullptr ? audioInputs[1] : audioInputs[0] };

    for (size_t channel = 0; channel < 2; ++channel)
    {
        auto* output = audioOutputs[channel];
        channels[channel] = output != nullptr ? output + start : scratch.getWritePointer ((int) channel);
        const auto* input = inputs[channel];

        // The processor works in place; a host that hands the same buffer for both needs no copy.
        if (input == nullptr)
            std::fill (channels[channel], channels[channel] + numFrames, 0.0f);
        else if (input + start != channels[channel])
            std::copy (input + start, input + start + numFrames, channels[channel]);
    }
}

void Lv2Plugin::writeOutputPorts() noexcept
{
    if (latencyOutput != nullptr)
        *latencyOutput = (float) processor->getLatencySamples();

    if (meterOutput != nullptr)
        *meterOutput = std::clamp (processor->getMeterLevelDb(), Lv2Ports::meterFloorDb, Lv2Ports::meterCeilingDb);

    if (atomOutput != nullptr)
        writeAtomOutput();
}

void Lv2Plugin::writeAtomOutput() noexcept
{
    if (! urids.has_value())
    {
        // Without URIDs there is no sequence to write: an empty atom tells the host nothing.
        atomOutput->atom.size = 0;
        return;
    }

    auto& forge = urids->forge;
    const auto capacity = atomOutput->atom.size + (std::uint32_t) sizeof (LV2_Atom);
    lv2_atom_forge_set_buffer (&forge, reinterpret_cast<std::uint8_t*> (atomOutput), capacity);
    LV2_Atom_Forge_Frame sequence;

    // A host that gave no room for even an empty sequence reads an empty atom, not the last run's.
    if (lv2_atom_forge_sequence_head (&forge, &sequence, 0) == 0)
    {
        atomOutput->atom.size = 0;
        return;
    }

    const auto& parameters = processor->getParameters();

    // Every change reaches a host that shows the properties, and a patch:Get is answered with all.
    for (size_t index = 0; index < reported.size(); ++index)
    {
        const auto value = parameters[(int) index]->getValue();

        if (value == reported[index] && ! getRequested)
            continue;

        LV2_Atom_Forge_Frame object;

        if (lv2_atom_forge_frame_time (&forge, 0) == 0 || lv2_atom_forge_object (&forge, &object, 0, urids->patchSet) == 0)
            break;

        lv2_atom_forge_key (&forge, urids->patchProperty);
        lv2_atom_forge_urid (&forge, urids->properties[index]);
        lv2_atom_forge_key (&forge, urids->patchValue);

        if (lv2_atom_forge_float (&forge, value) == 0)
            break;

        lv2_atom_forge_pop (&forge, &object);
        reported[index] = value;
    }

    getRequested = false;
    lv2_atom_forge_pop (&forge, &sequence);
}

LV2_State_Status Lv2Plugin::save (LV2_State_Store_Function store, LV2_State_Handle handle)
{
    if (! urids.has_value() || store == nullptr)
        return LV2_STATE_ERR_NO_FEATURE;

    // A control port the host moved while no run() came since is part of what it saves now.
    applyControlPorts (false);
    auto status = LV2_STATE_ERR_UNKNOWN;
    stateBridge.save ([&] (const char* data, size_t size)
                      {
                          status = store (handle, urids->stateKey, data, size, urids->atomChunk, LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE);
                          return status == LV2_STATE_SUCCESS ? (std::ptrdiff_t) size : 0; });
    return status;
}

LV2_State_Status Lv2Plugin::restore (LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle)
{
    if (! urids.has_value() || retrieve == nullptr)
        return LV2_STATE_ERR_NO_FEATURE;

    size_t size = 0;
    std::uint32_t type = 0, flags = 0;
    juce::MemoryBlock block;

    if (const auto* data = retrieve (handle, urids->stateKey, &size, &type, &flags); data != nullptr && type == urids->atomChunk)
    {
        block.append (data, std::min (size, StateBridge::largestState + 1));
    }
    else if (const auto* text = retrieve (handle, urids->legacyStateKey, &size, &type, &flags); text != nullptr && type == urids->atomString)
    {
        // The older builds' form: JUCE's own base64 text of the same block.
        block.fromBase64Encoding (juce::String::fromUTF8 (static_cast<const char*> (text), (int) std::min (size, 2 * StateBridge::largestState)));
    }
    else
    {
        return LV2_STATE_ERR_NO_PROPERTY;
    }

    // A block the processor cannot read changes nothing, nor does one too large to be ours.
    if (! stateBridge.restore (block.getData(), block.getSize()))
        return LV2_STATE_ERR_UNKNOWN;

    for (size_t index = 0; index < watches.size(); ++index)
        watches[index].restored ((float) ParameterTable::entries[index].defaultValue);

    return LV2_STATE_SUCCESS;
}
