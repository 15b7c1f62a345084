#include "FactoryBank.h"

#include "CustomAudioParameterDoubleLog.h"
#include "CustomAudioParameterFloat.h"

float FactoryBank::normalisedValue (const Preset& preset, size_t index)
{
    const auto& entry = ParameterTable::entries.at (index);
    const auto real = preset.values.at (index);

    if (entry.law == ParameterTable::Law::linear)
        return CustomAudioParameterFloat::normalisedValueFor ((float) entry.minimum, (float) entry.maximum, (float) real);

    return CustomAudioParameterDoubleLog::normalisedValueFor (entry.minimum, entry.maximum, real);
}
