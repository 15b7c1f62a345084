#pragma once

#include <array>
#include <cstdint>

/** The LV2 build's ports, by index. The first nine are those of the builds before this adapter
    (JUCE's LV2 client), so hosts' sessions keep their connections; the control inputs in real
    units and the meter come after them. */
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
        meter = firstParameter + 3,
        count
    };

    /** How a control port's value maps to the parameter's normalised value. */
    enum class Law
    {
        linear,
        logarithmic
    };

    /** A control input in a parameter's real unit, in the processor's parameter order. */
    struct Parameter
    {
        const char* symbol;
        const char* name;
        /** The parameter's identifier, which names it in the saved state and in older builds' patch
        properties (the plug-in's URI, a colon, the identifier). */
        const char* stateId;
        /** The unit's name in LV2's units: vocabulary. */
        const char* unit;
        Law law;
        float minimum;
        float maximum;
        float defaultValue;
    };

    static constexpr std::array<Parameter, 3> parameters { {
        { "amount", "Amount", "AMOUNT", "db", Law::linear, -96.0f, 0.0f, -6.0f },
        { "lowpass", "LowPass", "LP", "hz", Law::logarithmic, 10.0f, 20000.0f, 20000.0f },
        { "mix", "Mix", "MIX", "coef", Law::linear, 0.0f, 2.0f, 1.0f },
    } };

    /** The meter's reading in decibels, and its range. */
    static constexpr float meterFloorDb = -100.0f;
    static constexpr float meterCeilingDb = 6.0f;

    /** The normalised value of a port value: limited to the range first; NaN has none. */
    static float normalisedFor (const Parameter& parameter, float portValue) noexcept;

    /** The port value of a normalised value. */
    static float portValueFor (const Parameter& parameter, float normalised) noexcept;

private:
    Lv2Ports() = delete;
};
