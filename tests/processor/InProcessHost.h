#pragma once

#include "AutomationScenario.h"
#include "ProcessorTestSupport.h"
#include "WetDryChainTestAccess.h"
#include "Zp44AudioProcessorTestAccess.h"

/** The processor driven as a host drives it: values set through the parameters, bypass by
    calling processBlockBypassed in place of processBlock. */
class InProcessHost final : public automationtest::Host
{
public:
    /** A plug-in that never sleeps, the reference for one that does. */
    static std::unique_ptr<InProcessHost> neverSleeping()
    {
        auto host = std::make_unique<InProcessHost>();
        host->keepsAwake = true;
        return host;
    }

    void prepare (int blockSize) override { processortest::prepare (processor, 2, 2, automationtest::sampleRate, blockSize); }
    void setParameter (int index, float normalised) override { processor.getParameters()[index]->setValueNotifyingHost (normalised); }
    void setBypass (bool shouldBeBypassed) override { bypassed = shouldBeBypassed; }

    void process (juce::AudioBuffer<float>& block) override
    {
        juce::MidiBuffer midi;

        if (keepsAwake)
            WetDryChainTestAccess::keepAwake (Zp44AudioProcessorTestAccess::chain (processor));

        if (bypassed)
            processor.processBlockBypassed (block, midi);
        else
            processor.processBlock (block, midi);

        if (blocksAsleep != nullptr && WetDryChainTestAccess::isAsleep (Zp44AudioProcessorTestAccess::chain (processor)))
            ++*blocksAsleep;
    }

    Zp44AudioProcessor processor;
    int* blocksAsleep = nullptr; // counted where it points

private:
    bool bypassed = false;
    bool keepsAwake = false;
};
