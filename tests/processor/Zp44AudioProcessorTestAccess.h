#pragma once

#include "LevelMeterTestAccess.h"
#include "LowPassGlideTestAccess.h"
#include "WetDryChainTestAccess.h"
#include "Zp44AudioProcessor.h"

#include <vector>

/** The tests' window into the processor's private state: loading a known response instead of
    the embedded one, and reading values that have no public accessor. */
class Zp44AudioProcessorTestAccess final
{
public:
    /* Goes straight to the chain, so irBuffer and loadedSampleRate still describe the response
       loaded at preparation. Preparing at a new rate replaces the one given here. */
    static void loadImpulseResponse (Zp44AudioProcessor& processor, const std::vector<float>& response)
    {
        processor.chain.loadImpulseResponse (response.data(), (int) response.size());
    }

    static const ResponseSpectra* response (const Zp44AudioProcessor& processor) { return convolver (processor, 0).getSpectra(); }
    static double loadedSampleRate (const Zp44AudioProcessor& processor) { return processor.loadedSampleRate; }

    static const FFTConvolver& convolver (const Zp44AudioProcessor& processor, int channel)
    {
        return WetDryChainTestAccess::convolver (processor.chain, channel);
    }

    static WetDryChain& chain (Zp44AudioProcessor& processor) { return processor.chain; }
    static float wetGain (const Zp44AudioProcessor& processor) { return Zp44AudioProcessor::wetGainFor (processor.getSampleRate(), processor.amountParam->get()); }
    static const LevelMeter& meter (const Zp44AudioProcessor& processor) { return processor.chain.getMeter(); }
    static int meterLength (const Zp44AudioProcessor& processor) { return LevelMeterTestAccess::historyLength (processor.chain.getMeter()); }

    static double lowPassCutOff (const Zp44AudioProcessor& processor, int channel)
    {
        return WetDryChainTestAccess::lowPassFilters (processor.chain).getCutOff (channel);
    }

    static double lowPassTarget (const Zp44AudioProcessor& processor) { return LowPassGlideTestAccess::target (WetDryChainTestAccess::lowPassGlide (processor.chain)); }
};
