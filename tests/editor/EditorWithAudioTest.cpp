#include "Zp44PluginProcessor.h"
#include "Zp44AudioProcessorEditor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

namespace
{
/** The host's audio thread: noise through processBlock until told to stop. */
void playAudio (Zp44AudioProcessor& processor, const std::atomic<bool>& stop, std::atomic<long>& blocks, std::atomic<int>& badSamples)
{
    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    juce::Random random (3);

    while (! stop.load())
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 256; ++i)
                buffer.setSample (c, i, 0.5f * (2.0f * random.nextFloat() - 1.0f));

        processor.processBlock (buffer, midi);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 256; ++i)
                if (! std::isfinite (buffer.getSample (c, i)))
                    ++badSamples;

        ++blocks;
    }
}
} // namespace

// A host opens and closes the window whenever the user likes, while its audio thread goes on.
TEST (EditorWithAudio, OpeningAndClosingWhileAudioRuns)
{
    Zp44PluginProcessor processor;
    processor.setPlayConfigDetails (2, 2, 48000.0, 256);
    processor.prepareToPlay (48000.0, 256);

    std::atomic<bool> stop { false };
    std::atomic<long> blocks { 0 };
    std::atomic<int> badSamples { 0 };

    std::thread audio (playAudio, std::ref (processor), std::cref (stop), std::ref (blocks), std::ref (badSamples));

    // Until the audio thread has surely overlapped the windows' lives, however the threads are scheduled.
    for (int open = 0; open < 30 || blocks.load() < 200; ++open)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        auto& window = dynamic_cast<Zp44AudioProcessorEditor&> (*editor);
        window.setVisible (true);

        // The timer's work and a full paint, as the window would do them on its own.
        for (int tick = 0; tick < 5; ++tick)
        {
            window.timerCallback();
            window.createComponentSnapshot (window.getLocalBounds());
            processor.mixParam->setValueNotifyingHost ((float) tick / 4.0f);
        }
    }

    stop = true;
    audio.join();

    EXPECT_EQ (badSamples.load(), 0);
    EXPECT_GT (processor.getMeterLevelDb(), -30.0f);
}
