#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <cstdint>
#include <limits>

/** Plays a host's block through the processor in runs that end at its events' frames, so that a
    change acts from the frame it was sent for. The events are any host's: Events offers size(),
    frameOf (index), the frame of an event, in order, and apply (index). Audio thread; never
    allocates. */
class BlockSplitter final
{
public:
    /** While bypass is on, the runs go through the processor's bypassed processing. */
    BlockSplitter (juce::AudioProcessor& processor, const juce::AudioParameterBool& bypass);

    /** The processor's most channels in one block: a JUCE buffer that refers to 32 channels or
        more allocates its table of them. */
    static constexpr int maxChannels = 31;

    /** Processes numFrames in place in the channels; the events at or after the block's end take
        effect after it. */
    template <typename Events>
    void process (float* const* channels, int numChannels, std::uint32_t numFrames, Events& events) noexcept
    {
        std::uint32_t next = 0;

        for (std::uint32_t start = 0; start < numFrames;)
        {
            next = applyUntil (events, next, start);
            const auto end = next < events.size() ? std::min (numFrames, events.frameOf (next)) : numFrames;
            render (channels, numChannels, start, end - start);
            start = end;
        }

        applyUntil (events, next, allFrames);
    }

    /** Applies every event, for a host that sends events without audio. */
    template <typename Events>
    static void applyAll (Events& events) noexcept
    {
        applyUntil (events, 0, allFrames);
    }

private:
    static constexpr std::uint32_t allFrames = std::numeric_limits<std::uint32_t>::max();

    /** Applies the events from next on whose frame is at most frame; returns the first one left. */
    template <typename Events>
    static std::uint32_t applyUntil (Events& events, std::uint32_t next, std::uint32_t frame) noexcept
    {
        for (const auto count = events.size(); next < count && events.frameOf (next) <= frame; ++next)
            events.apply (next);

        return next;
    }

    void render (float* const* channels, int numChannels, std::uint32_t start, std::uint32_t numFrames) noexcept;

    juce::AudioProcessor& processor;
    const juce::AudioParameterBool& bypass;
};
