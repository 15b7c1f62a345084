/*
 * Gives JUCE's plug-in wrapper a new processor, which the caller owns.
 */
#include "Zp44PluginProcessor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new Zp44PluginProcessor();
}
