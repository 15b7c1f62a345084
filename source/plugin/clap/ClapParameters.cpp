#include "ClapParameters.h"

#include "ParameterTable.h"

#include <cmath>

ClapParameters::ClapParameters (juce::AudioProcessor& processor)
    : ids (processor, bypass, ParameterTable::clapBypassId, ParameterTable::clapIdAt)
    , modulation (dynamic_cast<ModulationTarget*> (&processor))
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
    else if (modulation != nullptr)
        info.flags |= clap::paramFlag::isModulatable;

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

    // CLAP has no label beside the text, so the text carries the unit VST 2.4 hosts show there.
    // The VST3 build asks for up to 128 characters too.
    auto shown = parameter->getText ((float) value, 128);

    if (const auto unit = parameter->getLabel(); unit.isNotEmpty())
        shown << " " << unit;

    shown.copyToUTF8 (text, capacity);
    return true;
}

bool ClapParameters::textToValue (clap::Id id, const char* text, double& value) const
{
    const auto* parameter = ids.find (id);

    if (parameter == nullptr || text == nullptr)
        return false;

    // The texts valueToText writes come back, and so do the bare numbers hosts let users type.
    auto typed = juce::String::fromUTF8 (text).trim();

    if (const auto unit = parameter->getLabel(); unit.isNotEmpty() && typed.endsWithIgnoreCase (unit))
        typed = typed.dropLastCharacters (unit.length()).trimEnd();

    value = parameter->getValueForText (typed);
    return true;
}

bool ClapParameters::describeRemotePage (std::uint32_t index, clap::RemoteControlsPage& page)
{
    if (index >= remotePageCount)
        return false;

    page = {};
    juce::String ("Main").copyToUTF8 (page.sectionName, clap::nameSize);
    juce::String ("Main").copyToUTF8 (page.pageName, clap::nameSize);

    for (size_t slot = 0; slot < clap::remoteControlsCount; ++slot)
        page.paramIds[slot] = slot < ParameterTable::entries.size() ? ParameterTable::clapIdAt (slot) : clap::invalidId;

    return true;
}

std::vector<double> ClapParameters::values() const
{
    std::vector<double> all (count());

    for (std::uint32_t id = 0; id < all.size(); ++id)
        getValue (id, all[id]);

    return all;
}

void ClapParameters::apply (const clap::EventHeader& event) noexcept
{
    if (event.spaceId != clap::coreEventSpace)
        return;

    if (event.type == clap::eventType::paramValue && event.size >= sizeof (clap::ParamValueEvent))
        applyValue (reinterpret_cast<const clap::ParamValueEvent&> (event));
    else if (event.type == clap::eventType::paramMod && event.size >= sizeof (clap::ParamModEvent))
        applyModulation (reinterpret_cast<const clap::ParamModEvent&> (event));
}

void ClapParameters::clearModulation() noexcept
{
    if (modulation != nullptr)
        modulation->clearModulation();
}

void ClapParameters::applyValue (const clap::ParamValueEvent& change) noexcept
{
    if (auto* parameter = ids.find (change.paramId); parameter != nullptr && std::isfinite (change.value))
        parameter->setValue ((float) juce::jlimit (0.0, 1.0, change.value));
}

void ClapParameters::applyModulation (const clap::ParamModEvent& change) noexcept
{
    // The whole parameter is modulated, never one note's, key's or channel's part of it.
    if (modulation == nullptr || change.noteId >= 0 || change.key >= 0 || change.channel >= 0 || ids.isBypass (change.paramId))
        return;

    if (const auto* parameter = ids.find (change.paramId))
        modulation->setModulation (parameter->getParameterIndex(), (float) change.amount);
}

clap::Id ClapParameters::idOf (int parameterIndex) const
{
    return ids.idOf (parameterIndex);
}
