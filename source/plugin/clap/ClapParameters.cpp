#include "ClapParameters.h"

#include "ParameterTable.h"

#include <cmath>

ClapParameters::ClapParameters (const juce::AudioProcessor& processor)
    : ids (processor, bypass, ParameterTable::clapBypassId, ParameterTable::clapIdAt)
{
}

std::uint32_t ClapParameters::count() const
{
    return ids.size();
}

bool ClapParameters::describe (std::uint32_t index, clap::ParamInfo& info) const
{
    // Indices and ids coincide.
    const auto* parameter = ids.find (index);

    if (parameter == nullptr)
        return false;

    info = {};
    info.id = index;
    info.flags = parameter->isAutomatable() ? clap::paramFlag::isAutomatable : 0;

    if (ids.isBypass (index))
        info.flags |= clap::paramFlag::isBypass | clap::paramFlag::isStepped;

    parameter->getName ((int) clap::nameSize - 1).copyToUTF8 (info.name, clap::nameSize);
    info.minValue = 0.0;
    info.maxValue = 1.0;
    info.defaultValue = parameter->getDefaultValue();
    return true;
}

bool ClapParameters::getValue (clap::Id id, double& value) const
{
    const auto* parameter = ids.find (id);

    if (parameter == nullptr)
        return false;

    value = parameter->getValue();
    return true;
}

bool ClapParameters::valueToText (clap::Id id, double value, char* text, std::uint32_t capacity) const
{
    const auto* parameter = ids.find (id);

    if (parameter == nullptr || text == nullptr || capacity == 0)
        return false;

    // The VST3 build asks for up to 128 characters too.
    parameter->getText ((float) value, 128).copyToUTF8 (text, capacity);
    return true;
}

bool ClapParameters::textToValue (clap::Id id, const char* text, double& value) const
{
    const auto* parameter = ids.find (id);

    if (parameter == nullptr || text == nullptr)
        return false;

    value = parameter->getValueForText (juce::String::fromUTF8 (text));
    return true;
}

void ClapParameters::apply (const clap::EventHeader& event) noexcept
{
    if (event.spaceId != clap::coreEventSpace || event.type != clap::eventType::paramValue || event.size < sizeof (clap::ParamValueEvent))
        return;

    const auto& change = reinterpret_cast<const clap::ParamValueEvent&> (event);

    if (auto* parameter = ids.find (change.paramId); parameter != nullptr && std::isfinite (change.value))
        parameter->setValue ((float) juce::jlimit (0.0, 1.0, change.value));
}

clap::Id ClapParameters::idOf (int parameterIndex) const
{
    return ids.idOf (parameterIndex);
}
