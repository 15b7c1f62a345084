#pragma once

#include <lilv/lilv.h>
#include <lv2/atom/atom.h>
#include <lv2/atom/forge.h>
#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

/** The tests' own LV2 host, written with lilv against the published LV2 interface: a world that
    knows one bundle, and plug-in instances made from it with the features a test chooses to
    offer, the control values, the atom sequences and the states a host keeps for them. */
namespace lv2host
{
/** Hands out URIDs for URIs and back, as a host's urid:map and urid:unmap do. */
class UridTable final
{
public:
    UridTable();
    UridTable (const UridTable&) = delete;
    UridTable& operator= (const UridTable&) = delete;

    LV2_URID map (const std::string& uri);
    std::string unmap (LV2_URID urid) const;

    LV2_URID_Map mapFeature {};
    LV2_URID_Unmap unmapFeature {};

private:
    std::map<std::string, LV2_URID> ids;
    std::deque<std::string> uris;
};

/** The world lilv builds from one bundle folder. */
class World final
{
public:
    World (const std::string& bundleFolder, const std::string& pluginUri);
    ~World();
    World (const World&) = delete;
    World& operator= (const World&) = delete;

    /** The presets the bundle declares for the plug-in, read as a host lists them: URI and label. */
    std::map<std::string, std::string> presets() const;

    LilvWorld* const world;
    const LilvPlugin* plugin = nullptr;
};

/** Which of the optional features the host offers. Nothing offered is the host that needs none. */
struct Features
{
    bool uridMap = false;
    bool options = false;
    bool boundedBlockLength = false;
    int maxBlockLength = 4096;
};

/** A patch:Set the plug-in sent on its atom output: the property's URI and a float value. */
struct PatchSet
{
    std::string property;
    float value;
};

class Instance final
{
public:
    Instance (const World& world, double sampleRate, Features features, UridTable& urids);
    ~Instance();
    Instance (const Instance&) = delete;
    Instance& operator= (const Instance&) = delete;

    bool isValid() const { return instance != nullptr; }

    /** The port's index, or -1 when the plug-in has none under this symbol. */
    int portIndex (const std::string& symbol) const;

    /** The value the host keeps for a control port, connected to it: its default until set. */
    float& control (const std::string& symbol);

    /** Connects the atom ports to the host's sequences; a host that never calls this leaves them
        unconnected. */
    void connectAtomPorts();

    void activate();
    void deactivate();

    /** Connects the audio ports to the given channels (as many as the plug-in's ports of each
        kind; a null or missing channel is a port left unconnected). */
    void connectAudio (const std::vector<float*>& inputs, const std::vector<float*>& outputs);

    /** One run over the given channels, connected as connectAudio does, with the atom input
        gathered since the last run. */
    void run (const std::vector<float*>& inputs, const std::vector<float*>& outputs, uint32_t numFrames);

    /** Puts a patch:Set of the property to a float, or a patch:Get of every property, on the atom
        input at a frame of the next run. */
    void sendPatchSet (uint32_t frame, const std::string& property, float value);
    void sendPatchGet (uint32_t frame);

    /** The patch:Set messages the plug-in sent in the last run. */
    std::vector<PatchSet> receivedPatchSets();

    /** The state through lilv's state API, as hosts keep it in their sessions: saved into a Turtle
        text, restored from one; restoring sets the control values the state holds too. */
    std::string saveState (const std::string& stateUri);
    bool restoreState (const std::string& text);

    /** Loads a preset of the bundle's by its URI and applies it, as a host's preset menu does. */
    bool loadPreset (const std::string& presetUri);

    const LilvPlugin* const plugin;
    LilvWorld* const world;

private:
    struct Port
    {
        std::string symbol;
        bool isAudio, isControl, isAtom, isInput;
        float value;
    };

    void buildFeatures (double sampleRate, const Features& offered);
    void resetAtomInput();
    static const void* portValue (const char* symbol, void* self, uint32_t* size, uint32_t* type);
    static void setPortValue (const char* symbol, void* self, const void* value, uint32_t size, uint32_t type);

    UridTable& urids;
    std::vector<Port> ports;
    int32_t maxBlockLength = 0;
    int32_t minBlockLength = 1;
    float sampleRateValue = 0.0f;
    std::vector<LV2_Options_Option> options;
    std::vector<LV2_Feature> featureStore;
    std::vector<const LV2_Feature*> features;
    LV2_Atom_Forge forge {};
    LV2_Atom_Forge_Frame sequenceFrame {};
    std::vector<uint64_t> atomIn, atomOut;
    // Mapped once: a run of the host's allocates nothing either.
    LV2_URID chunkType = 0;
    LilvInstance* instance = nullptr;
};
} // namespace lv2host
