#include "ParameterTable.h"

#include "CustomAudioParameterDoubleLog.h"
#include "CustomAudioParameterFloat.h"
#include "TypedValue.h"

namespace
{
// Longer than any number the laws write: the window's text is never cut.
constexpr int windowTextLength = 1000;

// The window's value in the precision the entry's class holds its real value in, so that
// Mix's balance is the single-precision figure it always was.
juce::String windowNumber (const ParameterTable::Entry& entry, float normalised)
{
    const auto real = ParameterTable::realValueAt (entry, normalised);

    if (entry.law == ParameterTable::Law::linear)
        return CustomAudioParameterFloat::textFor ((float) real * (float) entry.window.scale + (float) entry.window.offset, windowTextLength);

    return CustomAudioParameterDoubleLog::textFor (real * entry.window.scale + entry.window.offset, windowTextLength);
}
} // namespace

std::unique_ptr<CustomAudioParameterGeneral> ParameterTable::createParameter (const Entry& entry, std::function<void()> onChange)
{
    // The default is both the default and the initial value.
    if (entry.law == Law::linear)
        return std::make_unique<CustomAudioParameterFloat> (entry.stateId, entry.hostName, (float) entry.minimum, (float) entry.maximum, (float) entry.defaultValue, (float) entry.defaultValue, std::move (onChange), entry.unit);

    return std::make_unique<CustomAudioParameterDoubleLog> (entry.stateId, entry.hostName, entry.minimum, entry.maximum, entry.defaultValue, entry.defaultValue, std::move (onChange), entry.unit);
}

double ParameterTable::realValueAt (const Entry& entry, float normalised)
{
    if (entry.law == Law::linear)
        return CustomAudioParameterFloat::realValueFor ((float) entry.minimum, (float) entry.maximum, normalised);

    return CustomAudioParameterDoubleLog::realValueFor (entry.minimum, entry.maximum, normalised);
}

juce::String ParameterTable::hostText (const Entry& entry, float normalised, int maximumStringLength)
{
    if (entry.law == Law::linear)
        return CustomAudioParameterFloat::textFor ((float) realValueAt (entry, normalised), maximumStringLength);

    return CustomAudioParameterDoubleLog::textFor (realValueAt (entry, normalised), maximumStringLength);
}

float ParameterTable::hostValueForText (const Entry& entry, const juce::String& text)
{
    if (entry.law == Law::linear)
        return CustomAudioParameterFloat::normalisedValueFor ((float) entry.minimum, (float) entry.maximum, CustomAudioParameterFloat::realValueForText (text));

    return CustomAudioParameterDoubleLog::normalisedValueFor (entry.minimum, entry.maximum, CustomAudioParameterDoubleLog::realValueForText (text));
}

juce::String ParameterTable::windowText (const Entry& entry, float normalised)
{
    return windowNumber (entry, normalised) + " " + entry.unit;
}

std::optional<float> ParameterTable::windowValueForText (const Entry& entry, const juce::String& text)
{
    const auto number = readTypedValue (text, entry.unit);

    if (! number.has_value())
        return std::nullopt;

    // Read back through the host's text law, so that the window keeps no law of its own.
    const auto realValue = (*number - entry.window.offset) / entry.window.scale;
    return juce::jlimit (0.0f, 1.0f, hostValueForText (entry, juce::String (realValue)));
}
