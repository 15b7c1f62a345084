#include "GestureQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
using Kind = GestureQueue::Kind;

std::vector<GestureQueue::Entry> drainAll (GestureQueue& queue)
{
    std::vector<GestureQueue::Entry> sent;
    queue.drain ([&sent] (const GestureQueue::Entry& entry)
                 {
                     sent.push_back (entry);
                     return true; });
    return sent;
}

size_t fillWithValues (GestureQueue& queue, std::uint32_t paramId)
{
    size_t accepted = 0;

    while (queue.push ({ Kind::value, paramId, 0.5 }))
        ++accepted;

    return accepted;
}

TEST (GestureQueue, HandsOnEventsInOrderAndKeepsTheOneTheHostRefuses)
{
    GestureQueue queue;
    ASSERT_TRUE (queue.push ({ Kind::gestureBegin, 1, 0.0 }));
    ASSERT_TRUE (queue.push ({ Kind::value, 1, 0.25 }));
    ASSERT_TRUE (queue.push ({ Kind::gestureEnd, 1, 0.0 }));

    int offered = 0;
    queue.drain ([&offered] (const GestureQueue::Entry&)
                 { return ++offered < 2; });
    EXPECT_EQ (offered, 2);

    const auto rest = drainAll (queue);
    ASSERT_EQ (rest.size(), 2u);
    EXPECT_EQ (rest[0].kind, Kind::value);
    EXPECT_EQ (rest[0].value, 0.25);
    EXPECT_EQ (rest[1].kind, Kind::gestureEnd);
    EXPECT_TRUE (drainAll (queue).empty());
}

TEST (GestureQueue, AFullQueueDropsValuesButNeverTheEndOfAGestureBegun)
{
    GestureQueue queue;
    ASSERT_TRUE (queue.push ({ Kind::gestureBegin, 0, 0.0 }));
    ASSERT_TRUE (queue.push ({ Kind::gestureBegin, 2, 0.0 }));
    EXPECT_GT (fillWithValues (queue, 0), 0u);

    // No room for a new gesture and its end, nor for another value.
    EXPECT_FALSE (queue.push ({ Kind::gestureBegin, 1, 0.0 }));
    EXPECT_FALSE (queue.push ({ Kind::value, 2, 0.5 }));
    EXPECT_TRUE (queue.push ({ Kind::gestureEnd, 2, 0.0 }));
    EXPECT_TRUE (queue.push ({ Kind::gestureEnd, 0, 0.0 }));
    // The refused gesture's end would end one the host never saw begin.
    EXPECT_FALSE (queue.push ({ Kind::gestureEnd, 1, 0.0 }));

    const auto sent = drainAll (queue);
    ASSERT_GE (sent.size(), 4u);
    EXPECT_EQ (sent[sent.size() - 2].kind, Kind::gestureEnd);
    EXPECT_EQ (sent[sent.size() - 2].paramId, 2u);
    EXPECT_EQ (sent.back().kind, Kind::gestureEnd);
    EXPECT_EQ (sent.back().paramId, 0u);
}

TEST (GestureQueue, RefusesAGestureBeyondTheMostOpenAtOnce)
{
    GestureQueue queue;

    for (std::uint32_t id = 0; id < (std::uint32_t) GestureQueue::maxOpenGestures; ++id)
        ASSERT_TRUE (queue.push ({ Kind::gestureBegin, id, 0.0 }));

    EXPECT_FALSE (queue.push ({ Kind::gestureBegin, 99, 0.0 }));
    EXPECT_TRUE (queue.push ({ Kind::gestureEnd, 0, 0.0 }));
    EXPECT_TRUE (queue.push ({ Kind::gestureBegin, 99, 0.0 }));
}

TEST (GestureQueue, RoomComesBackAsTheHostTakesTheEvents)
{
    GestureQueue queue;
    const auto first = fillWithValues (queue, 0);
    EXPECT_EQ (drainAll (queue).size(), first);
    EXPECT_EQ (fillWithValues (queue, 0), first);
}

TEST (GestureQueue, RefusesEventsFromASecondProducerThread)
{
    GestureQueue queue;
    bool accepted = true;
    std::thread ([&]
                 { accepted = queue.push ({ Kind::value, 0, 0.0 }); })
        .join();
    EXPECT_FALSE (accepted);
    EXPECT_TRUE (drainAll (queue).empty());
}
} // namespace
