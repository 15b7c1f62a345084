#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstddef>
#include <cstdint>

/** The processor's state block between the processor and a host's storage: saved whole, and read
    back up to a size no block of ours reaches, so a stream that runs on is refused rather than
    filling the memory. While a state is being restored, the values the processor announces are
    the state's, not the user's: isRestoring() tells the adapter not to send them as changes.
    Main thread. */
class StateBridge final
{
public:
    explicit StateBridge (juce::AudioProcessor& processor);

    /** A state block is a few dozen bytes; a stream longer than this is not one of ours. */
    static constexpr size_t largestState = 1 << 20;

    /** Hands the block to write (data, size), which returns the bytes it took, or 0 or less when
        it fails; true when all were taken. */
    template <typename Write>
    bool save (Write&& write) const
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        const auto* data = static_cast<const char*> (block.getData());

        for (size_t written = 0; written < block.getSize();)
        {
            const auto result = write (data + written, block.getSize() - written);

            if (result <= 0)
                return false;

            written += (size_t) result;
        }

        return true;
    }

    /** Reads a block with read (buffer, capacity), which returns the bytes it read, 0 at the end or
        less for an error, and restores it; false, with the values unchanged, when the stream fails,
        claims more bytes than capacity or runs past largestState. */
    template <typename Read>
    bool load (Read&& read)
    {
        juce::MemoryOutputStream bytes;
        char chunk[4096];

        for (;;)
        {
            const auto result = read (chunk, sizeof (chunk));

            // A read that claims more than it was given room for is a broken stream, not more bytes.
            if (result < 0 || (std::uint64_t) result > sizeof (chunk) || bytes.getDataSize() > largestState)
                return false;

            if (result == 0)
                break;

            bytes.write (chunk, (size_t) result);
        }

        return restore (bytes.getData(), bytes.getDataSize());
    }

    /** Restores a block the host hands over whole; false for one larger than largestState. */
    bool restore (const void* data, size_t size);

    bool isRestoring() const noexcept;

private:
    juce::AudioProcessor& processor;
    bool restoring = false;
};
