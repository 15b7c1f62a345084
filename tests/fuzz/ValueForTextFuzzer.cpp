// Arbitrary text typed into every parameter class, as hosts pass it to getValueForText.

#include "CustomAudioParameterBool.h"
#include "CustomAudioParameterChoice.h"
#include "CustomAudioParameterInt.h"
#include "FuzzChecks.h"
#include "Zp44AudioProcessor.h"

#include <cstdint>

namespace
{
// The plug-in's three parameters and one object of each class the plug-in does not use.
struct Parameters
{
    Zp44AudioProcessor processor;
    CustomAudioParameterInt integer { "INT", "Int", -3, 5, 0, 0, [] {}, "" };
    CustomAudioParameterBool toggle { "BOOL", "Bool", "Off", "On", false, false, [] {}, "" };
    CustomAudioParameterChoice choice { "CHOICE", "Choice", { "A", "B", "C" }, 1, 1, [] {}, "" };
};

Parameters& parameters()
{
    static Parameters instance;
    return instance;
}

// The linear Float law leaves text outside the range outside 0..1 (a host may show it); the
// other laws limit. Whatever the text, the stored value stays inside the range.
void typeInto (CustomAudioParameterGeneral& parameter, const juce::String& text, bool limitsText)
{
    const auto value = parameter.getValueForText (text);

    if (limitsText)
        fuzzcheck::require (fuzzcheck::isNormalised (value), "text maps within 0..1");

    parameter.setValue (value);
    fuzzcheck::require (fuzzcheck::isNormalised (parameter.getValue()), "normalised value within 0..1");
    parameter.getText (parameter.getValue(), 1000);
}

template <typename Number>
void requireWithin (Number value, Number minimum, Number maximum, const char* property)
{
    fuzzcheck::require (value >= minimum && value <= maximum, property);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size > 4096)
        return -1;

    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (data), (int) size);
    auto& all = parameters();
    auto& p = all.processor;

    typeInto (*p.amountParam, text, false);
    typeInto (*p.lowPassParam, text, true);
    typeInto (*p.mixParam, text, false);
    typeInto (all.integer, text, true);
    typeInto (all.toggle, text, true);
    typeInto (all.choice, text, true);

    requireWithin (p.amountParam->get(), -96.0f, 0.0f, "Amount within -96..0 dB");
    requireWithin (p.lowPassParam->get(), 10.0, 20000.0, "LowPass within 10..20000 Hz");
    requireWithin (p.mixParam->get(), 0.0f, 2.0f, "Mix within 0..2");
    requireWithin (all.integer.get(), -3, 5, "Int within -3..5");
    requireWithin (all.choice.get(), 0, 2, "Choice index within 0..2");
    return 0;
}
