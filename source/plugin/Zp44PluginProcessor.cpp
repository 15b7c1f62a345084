/*
 * Ties the editor to its processor: each createEditor call builds one on this instance.
 */
#include "Zp44PluginProcessor.h"

#include "Zp44AudioProcessorEditor.h"

juce::AudioProcessorEditor* Zp44PluginProcessor::createEditor()
{
    return new Zp44AudioProcessorEditor (*this);
}

bool Zp44PluginProcessor::hasEditor() const
{
    return true;
}
