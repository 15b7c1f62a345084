#pragma once

#include "Lv2Ports.h"

#include <lv2/atom/forge.h>
#include <lv2/urid/urid.h>

#include <array>
#include <string>

/** The URIDs the adapter reads and writes, mapped once through the host's urid:map when the
    instance is made, so the audio thread only compares numbers. */
class Lv2Urids final
{
public:
    Lv2Urids (const LV2_URID_Map& map, const std::string& pluginUri);

    /** The parameter whose older builds' patch property this is, or parameters.size(). */
    size_t parameterOfProperty (LV2_URID property) const noexcept;

    /** The property under which the state keeps the processor's state block (an atom:Chunk),
        and the one older builds kept it under (JUCE's base64 text, an atom:String). */
    static std::string stateKeyUri (const std::string& pluginUri);
    static std::string legacyStateKeyUri (const std::string& pluginUri);

    /** The older builds' patch property of a parameter. */
    static std::string propertyUri (const std::string& pluginUri, const ParameterTable::Entry& entry);

    LV2_URID atomChunk, atomString, atomFloat, atomDouble, atomInt;
    LV2_URID patchSet, patchGet, patchProperty, patchValue;
    LV2_URID stateKey, legacyStateKey;
    LV2_URID maxBlockLength, nominalBlockLength;
    std::array<LV2_URID, Lv2Ports::parameters.size()> properties;
    /** A forge knows the atom types; it writes into the buffer set before each use. */
    LV2_Atom_Forge forge;
};
