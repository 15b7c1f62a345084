#include "InProcessReference.h"

#include "HostTestSignal.h"
#include "Zp44AudioProcessor.h"

std::unique_ptr<juce::AudioProcessor> makeInProcessProcessor (int numInputs, int numOutputs)
{
    auto processor = std::make_unique<Zp44AudioProcessor>();
    processor->setPlayConfigDetails (numInputs, numOutputs, hosttest::sampleRate, hosttest::blockSize);

    for (size_t i = 0; i < hosttest::parameterValues.size(); ++i)
        processor->getParameters()[(int) i]->setValue (hosttest::parameterValues[i]);

    processor->prepareToPlay (hosttest::sampleRate, hosttest::blockSize);
    return processor;
}

juce::AudioBuffer<float> renderInProcess (int numInputs, int numOutputs)
{
    const auto processor = makeInProcessProcessor (numInputs, numOutputs);
    return hosttest::render (*processor, hosttest::makeInput (numInputs), numOutputs);
}
