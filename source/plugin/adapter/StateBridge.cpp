#include "StateBridge.h"

StateBridge::StateBridge (juce::AudioProcessor& processorToUse)
    : processor (processorToUse)
{
}

bool StateBridge::restore (const void* data, size_t size)
{
    if (size > largestState)
        return false;

    const juce::ScopedValueSetter<bool> flag (restoring, true);
    processor.setStateInformation (data, (int) size);
    return true;
}

bool StateBridge::isRestoring() const noexcept
{
    return restoring;
}
