// The LV2 library's entry point: the plug-in's descriptor and the C functions a host calls, each
// handing over to the instance.

#include "Lv2Plugin.h"

#include <cstring>

namespace
{
Lv2Plugin& from (LV2_Handle instance)
{
    return *static_cast<Lv2Plugin*> (instance);
}

LV2_Handle instantiate (const LV2_Descriptor*, double sampleRate, const char*, const LV2_Feature* const* features)
{
    try
    {
        return new Lv2Plugin (sampleRate, ZP44_LV2_URI, features);
    }
    catch (const std::exception&)
    {
        return nullptr;
    }
}

LV2_State_Status save (LV2_Handle instance, LV2_State_Store_Function store, LV2_State_Handle handle, std::uint32_t, const LV2_Feature* const*)
{
    return from (instance).save (store, handle);
}

LV2_State_Status restore (LV2_Handle instance, LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle, std::uint32_t, const LV2_Feature* const*)
{
    return from (instance).restore (retrieve, handle);
}

const LV2_State_Interface stateInterface { save, restore };

const void* extensionData (const char* uri)
{
    return uri != nullptr && std::strcmp (uri, LV2_STATE__interface) == 0 ? &stateInterface : nullptr;
}

const LV2_Descriptor descriptor {
    ZP44_LV2_URI,
    instantiate,
    [] (LV2_Handle instance, std::uint32_t port, void* data)
    { from (instance).connectPort (port, data); },
    [] (LV2_Handle instance)
    { from (instance).activate(); },
    [] (LV2_Handle instance, std::uint32_t numFrames)
    { from (instance).run (numFrames); },
    [] (LV2_Handle instance)
    { from (instance).deactivate(); },
    [] (LV2_Handle instance)
    { delete &from (instance); },
    extensionData
};
} // namespace

// The library's exported symbols; the version script (Lv2Exports.map) hides everything else.
extern "C" __attribute__ ((visibility ("default"))) const LV2_Descriptor* lv2_descriptor (std::uint32_t index)
{
    return index == 0 ? &descriptor : nullptr;
}
