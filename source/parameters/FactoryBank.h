#pragma once

#include "ParameterTable.h"

#include <array>
#include <cstddef>

/** The factory presets: starting points for what ZP44 does, a 68 Hz resonance added under the dry
    signal, named for their use. Each holds only the parameters' real values, in the parameter
    table's order and units; every format's presets, the window's menu and the renderer read them
    here. The first is the plug-in's defaults, so choosing it is a fresh instance's sound. */
class FactoryBank final
{
public:
    struct Preset
    {
        const char* name;
        const char* description;
        /** Amount (dB), LowPass (Hz), Mix, as the parameter table orders them. */
        std::array<double, ParameterTable::entries.size()> values;
    };

    static constexpr std::array<Preset, 7> presets { {
        { "Default", "The plug-in's defaults: the whole wet signal at -6 dB beside the dry one", { -6.0, 20000.0, 1.0 } },
        { "Kick Weight", "A kick's weight: the resonance loud and dark, a little more wet than dry", { -3.0, 250.0, 1.2 } },
        { "Bass Body", "A bass's body: the resonance under the notes, its top rolled off", { -6.0, 500.0, 1.0 } },
        { "Sub Focus", "Sub focus: the resonance at full level with nothing above 120 Hz", { 0.0, 120.0, 1.1 } },
        { "Gentle Warmth", "A gentle warmth: the resonance turned down, less wet than dry", { -14.0, 2000.0, 0.8 } },
        { "Low Glue", "A bus's low glue: a quiet resonance that thickens without boom", { -20.0, 800.0, 1.0 } },
        { "Wet Only", "The wet signal alone (Mix 2), to hear what the resonance adds", { -6.0, 20000.0, 2.0 } },
    } };

    /** The normalised value of the preset's parameter at this table index, as its parameter holds it. */
    static float normalisedValue (const Preset& preset, size_t index);

    static constexpr bool firstIsTheDefaults()
    {
        for (size_t i = 0; i < ParameterTable::entries.size(); ++i)
            if (presets.front().values[i] != ParameterTable::entries[i].defaultValue)
                return false;

        return true;
    }

private:
    FactoryBank() = delete;
};

static_assert (FactoryBank::firstIsTheDefaults(), "the bank's first preset is the plug-in's defaults");
