#pragma once

#include "Zp44AudioProcessor.h"

/** The processor hosts load: the audio processor with its window. */
class Zp44PluginProcessor final : public Zp44AudioProcessor
{
public:
    Zp44PluginProcessor() = default;

    /** A new editor on this processor; the caller owns it. Message thread. */
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Zp44PluginProcessor)
};
