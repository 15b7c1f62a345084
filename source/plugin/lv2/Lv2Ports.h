#pragma once

#include "ParameterTable.h"

#include <array>
#include <cstdint>

/** The LV2 build's ports, by index. The first nine are those of the builds before this adapter
    (JUCE's LV2 client), so hosts' sessions keep their connections; a control input in real units
    for each parameter of the table and the meter come after them. */
class Lv2Ports final
{
public:
    enum Index : std::uint32_t
    {
        audioIn1,
        audioIn2,
        audioOut1,
        audioOut2,
        atomIn,
        atomOut,
        latency,
        freeWheeling,
        enabled,
        firstParameter,
        meter = firstParameter + ParameterTable::entries.size(),
        count
    };

    /** What LV2 alone knows of a parameter's control input; the rest is the table's. */
    struct Parameter
    {
        const char* symbol;
        /** The unit's name in LV2's units: vocabulary. */
        const char* unit;
    };

    /** In the table's order. */
    static constexpr std::array<Parameter, ParameterTable::entries.size()> parameters { {
        { "amount", "db" },
        { "lowpass", "hz" },
        { "mix", "coef" },
    } };

    /** The meter's reading in decibels, and its range. */
    static constexpr float meterFloorDb = -100.0f;
    static constexpr float meterCeilingDb = 6.0f;

    /** The normalised value of a port value: limited to the range first; NaN has none. */
    static float normalisedFor (const ParameterTable::Entry& entry, float portValue) noexcept;

private:
    Lv2Ports() = delete;
};
