#include "Lv2Urids.h"

#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/patch/patch.h>

namespace
{
LV2_URID mapped (const LV2_URID_Map& map, const std::string& uri)
{
    return map.map (map.handle, uri.c_str());
}
} // namespace

Lv2Urids::Lv2Urids (const LV2_URID_Map& map, const std::string& pluginUri)
    : atomChunk (mapped (map, LV2_ATOM__Chunk))
    , atomString (mapped (map, LV2_ATOM__String))
    , atomFloat (mapped (map, LV2_ATOM__Float))
    , atomDouble (mapped (map, LV2_ATOM__Double))
    , atomInt (mapped (map, LV2_ATOM__Int))
    , patchSet (mapped (map, LV2_PATCH__Set))
    , patchGet (mapped (map, LV2_PATCH__Get))
    , patchProperty (mapped (map, LV2_PATCH__property))
    , patchValue (mapped (map, LV2_PATCH__value))
    , stateKey (mapped (map, stateKeyUri (pluginUri)))
    , legacyStateKey (mapped (map, legacyStateKeyUri (pluginUri)))
    , maxBlockLength (mapped (map, LV2_BUF_SIZE__maxBlockLength))
    , nominalBlockLength (mapped (map, LV2_BUF_SIZE__nominalBlockLength))
{
    for (size_t index = 0; index < properties.size(); ++index)
        properties[index] = mapped (map, propertyUri (pluginUri, ParameterTable::entries[index]));

    lv2_atom_forge_init (&forge, const_cast<LV2_URID_Map*> (&map));
}

size_t Lv2Urids::parameterOfProperty (LV2_URID property) const noexcept
{
    for (size_t index = 0; index < properties.size(); ++index)
        if (properties[index] == property)
            return index;

    return properties.size();
}

std::string Lv2Urids::stateKeyUri (const std::string& pluginUri)
{
    return pluginUri + ":StateBlock";
}

std::string Lv2Urids::legacyStateKeyUri (const std::string& pluginUri)
{
    return pluginUri + ":StateString";
}

std::string Lv2Urids::propertyUri (const std::string& pluginUri, const ParameterTable::Entry& entry)
{
    return pluginUri + ":" + entry.stateId;
}
