#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

class CustomAudioParameterGeneral;

/**
    Every host parameter of the plug-in, in the order hosts number them (VST 2.4, VST3 and AAX
    know a parameter by its position here), with everything each side knows it by: the saved
    state, the hosts, the window, the CLAP adapter and the renderer read their facts from here.

    A parameter has two text laws. The host's is its class's getText and getValueForText, which
    every VST 2.4, VST3 and AAX host displays and parses. The window's shows scale x real + offset
    in the parameter's unit (Mix as a balance of -100 to 100 %) and reads what the user types
    there ("1.2k", "-9 dB", "50 %"); any program without a window may read the same texts.

    A new parameter goes at the end, so no index, CLAP id or saved state changes meaning. One id
    does move: JUCE's VST3 client numbers the bypass it adds after the last parameter (3 today),
    so a fourth entry takes VST3 id 3 and the bypass moves to 4; a VST3 project that automated
    the bypass would drive the new parameter instead. VST 2.4 has no bypass parameter, AAX names
    its bypass by a word and LV2 by its symbol, so they keep theirs.
*/
class ParameterTable final
{
public:
    /** The parameter class that holds the value, and with it the value law and the host's text. */
    enum class Law
    {
        /** CustomAudioParameterFloat: linear, single precision, two decimals in the host's text. */
        linear,
        /** CustomAudioParameterDoubleLog: base-10 logarithmic, double precision, three decimals. */
        logarithmic
    };

    /** The value the window shows for a real value: scale x real + offset. */
    struct WindowLaw
    {
        double scale;
        double offset;
    };

    struct Entry
    {
        /** The attribute in the saved state and JUCE's parameter ID (LV2's symbol). */
        const char* stateId;
        const char* hostName;
        /** The host's label, and the unit the window shows and accepts. */
        const char* unit;
        Law law;
        double minimum;
        double maximum;
        double defaultValue;
        WindowLaw window;
        /** The renderer's option, without its leading dashes, and what it sets. */
        const char* renderOption;
        const char* help;
    };

    static constexpr std::array<Entry, 3> entries { {
        { "AMOUNT", "Amount", "dB", Law::linear, -96.0, 0.0, -6.0, { 1.0, 0.0 }, "amount", "wet level" },
        { "LP", "LowPass", "Hz", Law::logarithmic, 10.0, 20000.0, 20000.0, { 1.0, 0.0 }, "lowpass", "wet low-pass cut-off" },
        { "MIX", "Mix", "%", Law::linear, 0.0, 2.0, 1.0, { 100.0, -100.0 }, "mix", "blend: dry weight 2 - X, wet weight X" },
    } };

    /** The position of the entry with this state id; entries.size() when there is none. */
    static constexpr size_t indexOf (std::string_view stateId)
    {
        for (size_t i = 0; i < entries.size(); ++i)
            if (stateId == entries[i].stateId)
                return i;

        return entries.size();
    }

    /** CLAP hosts keep ids in their projects, and the host's bypass had id 3 before any
        parameter came after the first three: it keeps it, and later entries step over it. */
    static constexpr std::uint32_t clapBypassId = 3;

    static constexpr std::uint32_t clapIdAt (size_t index)
    {
        return index < clapBypassId ? (std::uint32_t) index : (std::uint32_t) index + 1;
    }

    /** A new parameter object of the entry's class, at its default, calling onChange after every
        change of its value. */
    static std::unique_ptr<CustomAudioParameterGeneral> createParameter (const Entry& entry, std::function<void()> onChange);

    /** The real value of a normalised one, as the entry's parameter holds it. */
    static double realValueAt (const Entry& entry, float normalised);

    /** The host's text for a normalised value, without the unit; the parameter's getText. */
    static juce::String hostText (const Entry& entry, float normalised, int maximumStringLength);

    /** The normalised value the host's text asks for, not limited to 0..1; the parameter's getValueForText. */
    static float hostValueForText (const Entry& entry, const juce::String& text);

    /** The window's text for a normalised value, with its unit ("-6.00 dB", "0.00 %"). */
    static juce::String windowText (const Entry& entry, float normalised);

    /** The normalised value a text typed in the window asks for, limited to 0..1; nullopt for
        text without a number in the entry's unit (see readTypedValue). */
    static std::optional<float> windowValueForText (const Entry& entry, const juce::String& text);

private:
    ParameterTable() = delete;
};
