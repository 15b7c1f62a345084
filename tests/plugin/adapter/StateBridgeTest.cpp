#include "RecordingProcessor.h"
#include "StateBridge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
TEST (StateBridge, SavesTheWholeBlockThroughAWriterThatTakesAFewBytesAtATime)
{
    RecordingProcessor processor (0);
    processor.state = std::string (10000, 'x') + "end";
    const StateBridge bridge (processor);
    std::string written;

    EXPECT_TRUE (bridge.save ([&written] (const char* data, size_t size)
                              {
                                  const auto taken = std::min<size_t> (size, 7);
                                  written.append (data, taken);
                                  return (std::int64_t) taken; }));
    EXPECT_EQ (written, processor.state);
}

TEST (StateBridge, AWriterThatStopsTakingFailsTheSave)
{
    RecordingProcessor processor (0);
    const StateBridge bridge (processor);
    int calls = 0;

    EXPECT_FALSE (bridge.save ([&calls] (const char*, size_t)
                               { return ++calls == 1 ? std::int64_t { 2 } : std::int64_t { 0 }; }));
    EXPECT_EQ (calls, 2);
}

/** A host's stream over text, handing at most step bytes per read, failing at failAt. */
struct Reader
{
    std::string text;
    size_t step = 5;
    size_t failAt = std::string::npos;
    size_t position = 0;

    std::int64_t operator() (char* buffer, size_t capacity)
    {
        if (position >= failAt)
            return -1;

        const auto count = std::min ({ step, capacity, text.size() - position });
        std::copy_n (text.data() + position, count, buffer);
        position += count;
        return (std::int64_t) count;
    }
};

TEST (StateBridge, LoadsAStreamHandedInPiecesAndRestoresItWhole)
{
    RecordingProcessor processor (0);
    StateBridge bridge (processor);
    bool restoringSeen = false;
    processor.onRestore = [&]
    { restoringSeen = bridge.isRestoring(); };

    EXPECT_TRUE (bridge.load (Reader { "a state of some length" }));
    EXPECT_EQ (processor.restored, "a state of some length");
    EXPECT_TRUE (restoringSeen);
    EXPECT_FALSE (bridge.isRestoring());
}

TEST (StateBridge, AFailingOrEndlessStreamRestoresNothing)
{
    RecordingProcessor processor (0);
    StateBridge bridge (processor);

    EXPECT_FALSE (bridge.load (Reader { "half a state", 4, 8 }));
    EXPECT_FALSE (bridge.load (Reader { std::string (StateBridge::largestState + 1, 'x'), 4096 }));
    EXPECT_FALSE (bridge.restore ("x", StateBridge::largestState + 1));
    EXPECT_FALSE (bridge.load ([calls = 0] (char*, size_t capacity) mutable
                               { return ++calls == 1 ? (std::int64_t) capacity + 1 : std::int64_t { 0 }; }))
        << "a read claiming more than its room, then the end";
    EXPECT_TRUE (processor.restored.empty());

    EXPECT_TRUE (bridge.load (Reader { "" }));
    EXPECT_TRUE (processor.restored.empty());
}
} // namespace
