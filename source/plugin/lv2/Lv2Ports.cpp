#include "Lv2Ports.h"

#include <algorithm>
#include <cmath>

float Lv2Ports::normalisedFor (const ParameterTable::Entry& entry, float portValue) noexcept
{
    if (std::isnan (portValue))
        return portValue;

    const auto limited = std::clamp ((double) portValue, entry.minimum, entry.maximum);

    if (entry.law == ParameterTable::Law::linear)
        return (float) ((limited - entry.minimum) / (entry.maximum - entry.minimum));

    return (float) (std::log (limited / entry.minimum) / std::log (entry.maximum / entry.minimum));
}
