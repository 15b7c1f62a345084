#include "Lv2Instance.h"

#include <lv2/atom/util.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/core/lv2.h>
#include <lv2/parameters/parameters.h>
#include <lv2/patch/patch.h>
#include <lv2/presets/presets.h>
#include <lv2/state/state.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace lv2host
{
namespace
{
    // Room for a few hundred events per run, well above what a test sends.
    constexpr size_t atomBufferWords = 8192;

    LilvNode* uriNode (LilvWorld* world, const char* uri)
    {
        return lilv_new_uri (world, uri);
    }

    bool portIs (const LilvPlugin* plugin, const LilvPort* port, LilvWorld* world, const char* classUri)
    {
        auto* node = uriNode (world, classUri);
        const auto result = lilv_port_is_a (plugin, port, node);
        lilv_node_free (node);
        return result;
    }
} // namespace

UridTable::UridTable()
{
    mapFeature.handle = this;
    mapFeature.map = [] (LV2_URID_Map_Handle handle, const char* uri)
    { return static_cast<UridTable*> (handle)->map (uri); };
    unmapFeature.handle = this;
    unmapFeature.unmap = [] (LV2_URID_Unmap_Handle handle, LV2_URID urid)
    {
        const auto& table = *static_cast<UridTable*> (handle);
        return urid >= 1 && urid <= table.uris.size() ? table.uris[urid - 1].c_str() : nullptr;
    };
}

LV2_URID UridTable::map (const std::string& uri)
{
    if (const auto found = ids.find (uri); found != ids.end())
        return found->second;

    uris.push_back (uri);
    return ids[uri] = (LV2_URID) uris.size();
}

std::string UridTable::unmap (LV2_URID urid) const
{
    return urid >= 1 && urid <= uris.size() ? uris[urid - 1] : std::string();
}

World::World (const std::string& bundleFolder, const std::string& pluginUri)
    : world (lilv_world_new())
{
    auto* bundle = lilv_new_file_uri (world, nullptr, (bundleFolder + "/").c_str());
    lilv_world_load_specifications (world);
    lilv_world_load_bundle (world, bundle);
    lilv_node_free (bundle);

    auto* uri = uriNode (world, pluginUri.c_str());
    plugin = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world), uri);
    lilv_node_free (uri);
}

std::map<std::string, std::string> World::presets() const
{
    std::map<std::string, std::string> found;
    auto* presetClass = uriNode (world, LV2_PRESETS__Preset);
    auto* label = uriNode (world, LILV_NS_RDFS "label");
    auto* related = lilv_plugin_get_related (plugin, presetClass);

    LILV_FOREACH (nodes, i, related)
    {
        const auto* preset = lilv_nodes_get (related, i);
        lilv_world_load_resource (world, preset);
        auto* name = lilv_world_get (world, preset, label, nullptr);
        found[lilv_node_as_uri (preset)] = name != nullptr ? lilv_node_as_string (name) : "";
        lilv_node_free (name);
    }

    lilv_nodes_free (related);
    lilv_node_free (label);
    lilv_node_free (presetClass);
    return found;
}

World::~World()
{
    lilv_world_free (world);
}

Instance::Instance (const World& w, double sampleRate, Features offered, UridTable& table)
    : plugin (w.plugin), world (w.world), urids (table), atomIn (atomBufferWords), atomOut (atomBufferWords)
{
    if (plugin == nullptr)
        throw std::runtime_error ("the plug-in is not in the bundle");

    const auto numPorts = lilv_plugin_get_num_ports (plugin);
    std::vector<float> defaults (numPorts);
    lilv_plugin_get_port_ranges_float (plugin, nullptr, nullptr, defaults.data());

    for (uint32_t index = 0; index < numPorts; ++index)
    {
        const auto* port = lilv_plugin_get_port_by_index (plugin, index);
        ports.push_back ({ lilv_node_as_string (lilv_port_get_symbol (plugin, port)),
                           portIs (plugin, port, world, LV2_CORE__AudioPort),
                           portIs (plugin, port, world, LV2_CORE__ControlPort),
                           portIs (plugin, port, world, LV2_ATOM__AtomPort),
                           portIs (plugin, port, world, LV2_CORE__InputPort),
                           std::isnan (defaults[index]) ? 0.0f : defaults[index] });
    }

    lv2_atom_forge_init (&forge, &urids.mapFeature);
    chunkType = urids.map (LV2_ATOM__Chunk);
    buildFeatures (sampleRate, offered);
    instance = lilv_plugin_instantiate (plugin, sampleRate, features.data());

    for (uint32_t index = 0; instance != nullptr && index < numPorts; ++index)
        if (ports[index].isControl)
            lilv_instance_connect_port (instance, index, &ports[index].value);

    resetAtomInput();
}

Instance::~Instance()
{
    if (instance != nullptr)
        lilv_instance_free (instance);
}

void Instance::buildFeatures (double sampleRate, const Features& offered)
{
    maxBlockLength = offered.maxBlockLength;
    sampleRateValue = (float) sampleRate;
    const auto intType = urids.map (LV2_ATOM__Int);
    options = { { LV2_OPTIONS_INSTANCE, 0, urids.map (LV2_BUF_SIZE__maxBlockLength), sizeof (int32_t), intType, &maxBlockLength },
                { LV2_OPTIONS_INSTANCE, 0, urids.map (LV2_BUF_SIZE__nominalBlockLength), sizeof (int32_t), intType, &maxBlockLength },
                { LV2_OPTIONS_INSTANCE, 0, urids.map (LV2_BUF_SIZE__minBlockLength), sizeof (int32_t), intType, &minBlockLength },
                { LV2_OPTIONS_INSTANCE, 0, urids.map (LV2_PARAMETERS__sampleRate), sizeof (float), urids.map (LV2_ATOM__Float), &sampleRateValue },
                { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr } };

    // The vector is filled before any pointer to its elements is taken.
    featureStore.reserve (4);

    if (offered.uridMap)
    {
        featureStore.push_back ({ LV2_URID__map, &urids.mapFeature });
        featureStore.push_back ({ LV2_URID__unmap, &urids.unmapFeature });
    }

    if (offered.options)
        featureStore.push_back ({ LV2_OPTIONS__options, options.data() });

    if (offered.boundedBlockLength)
        featureStore.push_back ({ LV2_BUF_SIZE__boundedBlockLength, nullptr });

    for (auto& feature : featureStore)
        features.push_back (&feature);

    features.push_back (nullptr);
}

int Instance::portIndex (const std::string& symbol) const
{
    for (size_t index = 0; index < ports.size(); ++index)
        if (ports[index].symbol == symbol)
            return (int) index;

    return -1;
}

float& Instance::control (const std::string& symbol)
{
    const auto index = portIndex (symbol);

    if (index < 0 || ! ports[(size_t) index].isControl)
        throw std::runtime_error ("no control port " + symbol);

    return ports[(size_t) index].value;
}

void Instance::connectAtomPorts()
{
    for (uint32_t index = 0; index < ports.size(); ++index)
        if (ports[index].isAtom)
            lilv_instance_connect_port (instance, index, ports[index].isInput ? atomIn.data() : atomOut.data());
}

void Instance::activate()
{
    lilv_instance_activate (instance);
}

void Instance::deactivate()
{
    lilv_instance_deactivate (instance);
}

void Instance::resetAtomInput()
{
    lv2_atom_forge_set_buffer (&forge, reinterpret_cast<uint8_t*> (atomIn.data()), atomIn.size() * sizeof (uint64_t));
    lv2_atom_forge_sequence_head (&forge, &sequenceFrame, 0);
}

void Instance::connectAudio (const std::vector<float*>& inputs, const std::vector<float*>& outputs)
{
    size_t nextInput = 0, nextOutput = 0;

    for (uint32_t index = 0; index < ports.size(); ++index)
    {
        if (! ports[index].isAudio)
            continue;

        auto& channels = ports[index].isInput ? inputs : outputs;
        auto& next = ports[index].isInput ? nextInput : nextOutput;
        lilv_instance_connect_port (instance, index, next < channels.size() ? channels[next] : nullptr);
        ++next;
    }
}

void Instance::run (const std::vector<float*>& inputs, const std::vector<float*>& outputs, uint32_t numFrames)
{
    connectAudio (inputs, outputs);

    // The output sequence's capacity, as hosts hand it over before every run.
    auto* out = reinterpret_cast<LV2_Atom*> (atomOut.data());
    out->type = chunkType;
    out->size = (uint32_t) (atomOut.size() * sizeof (uint64_t) - sizeof (LV2_Atom));

    lilv_instance_run (instance, numFrames);
    resetAtomInput();
}

void Instance::sendPatchSet (uint32_t frame, const std::string& property, float value)
{
    LV2_Atom_Forge_Frame object;
    lv2_atom_forge_frame_time (&forge, frame);
    lv2_atom_forge_object (&forge, &object, 0, urids.map (LV2_PATCH__Set));
    lv2_atom_forge_key (&forge, urids.map (LV2_PATCH__property));
    lv2_atom_forge_urid (&forge, urids.map (property));
    lv2_atom_forge_key (&forge, urids.map (LV2_PATCH__value));
    lv2_atom_forge_float (&forge, value);
    lv2_atom_forge_pop (&forge, &object);
}

void Instance::sendPatchGet (uint32_t frame)
{
    LV2_Atom_Forge_Frame object;
    lv2_atom_forge_frame_time (&forge, frame);
    lv2_atom_forge_object (&forge, &object, 0, urids.map (LV2_PATCH__Get));
    lv2_atom_forge_pop (&forge, &object);
}

std::vector<PatchSet> Instance::receivedPatchSets()
{
    std::vector<PatchSet> received;
    const auto* sequence = reinterpret_cast<const LV2_Atom_Sequence*> (atomOut.data());

    if (sequence->atom.type != forge.Sequence)
        return received;

    const auto set = urids.map (LV2_PATCH__Set);
    const auto propertyKey = urids.map (LV2_PATCH__property);
    const auto valueKey = urids.map (LV2_PATCH__value);

    LV2_ATOM_SEQUENCE_FOREACH (sequence, event)
    {
        const auto* object = reinterpret_cast<const LV2_Atom_Object*> (&event->body);

        if (! lv2_atom_forge_is_object_type (&forge, object->atom.type) || object->body.otype != set)
            continue;

        const LV2_Atom* property = nullptr;
        const LV2_Atom* value = nullptr;
        lv2_atom_object_get (object, propertyKey, &property, valueKey, &value, 0);

        if (property != nullptr && property->type == forge.URID && value != nullptr && value->type == forge.Float)
            received.push_back ({ urids.unmap (reinterpret_cast<const LV2_Atom_URID*> (property)->body),
                                  reinterpret_cast<const LV2_Atom_Float*> (value)->body });
    }

    return received;
}

const void* Instance::portValue (const char* symbol, void* self, uint32_t* size, uint32_t* type)
{
    auto& host = *static_cast<Instance*> (self);
    const auto index = host.portIndex (symbol);

    if (index < 0 || ! host.ports[(size_t) index].isControl || ! host.ports[(size_t) index].isInput)
        return nullptr;

    *size = sizeof (float);
    *type = host.urids.map (LV2_ATOM__Float);
    return &host.ports[(size_t) index].value;
}

void Instance::setPortValue (const char* symbol, void* self, const void* value, uint32_t size, uint32_t type)
{
    auto& host = *static_cast<Instance*> (self);
    const auto index = host.portIndex (symbol);

    if (index >= 0 && host.ports[(size_t) index].isControl && size == sizeof (float) && type == host.urids.map (LV2_ATOM__Float))
        std::memcpy (&host.ports[(size_t) index].value, value, sizeof (float));
}

std::string Instance::saveState (const std::string& stateUri)
{
    auto* state = lilv_state_new_from_instance (plugin, instance, &urids.mapFeature, nullptr, nullptr, nullptr, nullptr, portValue, this, LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, features.data());

    if (state == nullptr)
        return {};

    auto* text = lilv_state_to_string (world, &urids.mapFeature, &urids.unmapFeature, state, stateUri.c_str(), nullptr);
    std::string result = text != nullptr ? text : "";
    lilv_free (text);
    lilv_state_free (state);
    return result;
}

bool Instance::restoreState (const std::string& text)
{
    auto* state = lilv_state_new_from_string (world, &urids.mapFeature, text.c_str());

    if (state == nullptr)
        return false;

    lilv_state_restore (state, instance, setPortValue, this, 0, features.data());
    lilv_state_free (state);
    return true;
}

bool Instance::loadPreset (const std::string& presetUri)
{
    auto* preset = uriNode (world, presetUri.c_str());
    lilv_world_load_resource (world, preset);
    auto* state = lilv_state_new_from_world (world, &urids.mapFeature, preset);
    lilv_node_free (preset);

    if (state == nullptr)
        return false;

    lilv_state_restore (state, instance, setPortValue, this, 0, features.data());
    lilv_state_free (state);
    return true;
}
} // namespace lv2host
