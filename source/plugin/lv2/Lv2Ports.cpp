#include "Lv2Ports.h"

#include <algorithm>
#include <cmath>

float Lv2Ports::normalisedFor (const Parameter& parameter, float portValue) noexcept
{
    if (std::isnan (portValue))
        return portValue;

    const auto limited = std::clamp (portValue, parameter.minimum, parameter.maximum);

    if (parameter.law == Law::linear)
        return (limited - parameter.minimum) / (parameter.maximum - parameter.minimum);

    const auto logMinimum = std::log10 (parameter.minimum);
    return (std::log10 (limited) - logMinimum) / (std::log10 (parameter.maximum) - logMinimum);
}

float Lv2Ports::portValueFor (const Parameter& parameter, float normalised) noexcept
{
    if (parameter.law == Law::linear)
        return parameter.minimum + normalised * (parameter.maximum - parameter.minimum);

    const auto logMinimum = std::log10 (parameter.minimum);
    return std::pow (10.0f, logMinimum + normalised * (std::log10 (parameter.maximum) - logMinimum));
}
