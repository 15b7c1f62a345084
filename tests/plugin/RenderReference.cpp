// Renders the host tests' signal through the in-process processor for each channel
// configuration and stores the results, for test programs that host the built plug-ins. Also
// stores the level by which the processor at its default settings changes a steady 1 kHz sine
// at 48 kHz, the signal the Ardour check feeds it.

#include "HostTestSignal.h"
#include "InProcessReference.h"

#include <cmath>
#include <iostream>

namespace
{
double defaultGainAt1kHz()
{
    constexpr double rate = 48000.0;
    constexpr int blockSize = 256;
    constexpr int numBlocks = 750; // 4 s: the steady state, after the response's whole length
    const std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
    processor->setPlayConfigDetails (2, 2, rate, blockSize);
    processor->prepareToPlay (rate, blockSize);

    juce::AudioBuffer<float> block (2, blockSize);
    juce::MidiBuffer midi;
    auto inputPeak = 0.0f, outputPeak = 0.0f;

    for (int b = 0; b < numBlocks; ++b)
    {
        for (int i = 0; i < blockSize; ++i)
        {
            const auto sample = (float) (0.125 * std::sin (juce::MathConstants<double>::twoPi * 1000.0 * (b * blockSize + i) / rate));
            block.setSample (0, i, sample);
            block.setSample (1, i, sample);

            if (b >= numBlocks / 2)
                inputPeak = juce::jmax (inputPeak, std::abs (sample));
        }

        processor->processBlock (block, midi);

        if (b >= numBlocks / 2)
            outputPeak = juce::jmax (outputPeak, block.getMagnitude (0, blockSize));
    }

    return 20.0 * std::log10 ((double) outputPeak / (double) inputPeak);
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: " << argv[0] << " output-folder\n";
        return 2;
    }

    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));

    if (! folder.createDirectory())
        return 1;

    for (const auto& [ins, outs] : { std::pair { 1, 1 }, std::pair { 1, 2 }, std::pair { 2, 2 } })
        hosttest::writeBuffer (renderInProcess (ins, outs), folder.getChildFile (hosttest::referenceName (ins, outs)));

    folder.getChildFile ("default-gain-1khz-db.txt").replaceWithText (juce::String (defaultGainAt1kHz(), 4));
    return 0;
}
