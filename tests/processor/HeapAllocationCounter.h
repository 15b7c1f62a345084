#pragma once

#include <cstddef>

/** Counts the heap allocations (malloc and its relatives, which operator new and JUCE's
    HeapBlock both end in) made on any thread while it exists. */
class HeapAllocationCounter final
{
public:
    HeapAllocationCounter();
    ~HeapAllocationCounter();
    HeapAllocationCounter (const HeapAllocationCounter&) = delete;
    HeapAllocationCounter& operator= (const HeapAllocationCounter&) = delete;

    size_t getCount() const;

private:
    size_t start;
};
