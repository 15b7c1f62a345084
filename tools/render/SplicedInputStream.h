#pragma once

#include <juce_core/juce_core.h>

#include <memory>

/** A header held in memory followed by a stretch of another stream: how a file whose own header
    claims the wrong sizes reaches a reader with the true ones. */
class SplicedInputStream final : public juce::InputStream
{
public:
    /** Presents header, then length bytes of source from start on. */
    SplicedInputStream (juce::MemoryBlock header, std::unique_ptr<juce::InputStream> source, juce::int64 start, juce::int64 length);

    juce::int64 getTotalLength() override;
    bool isExhausted() override;
    int read (void* destBuffer, int maxBytesToRead) override;
    juce::int64 getPosition() override;
    bool setPosition (juce::int64 newPosition) override;

private:
    int readFromSource (char* destination, int count);

    const juce::MemoryBlock header;
    const std::unique_ptr<juce::InputStream> source;
    const juce::int64 sourceStart;
    const juce::int64 total;
    juce::int64 position = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SplicedInputStream)
};
