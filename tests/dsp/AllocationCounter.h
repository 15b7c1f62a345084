#pragma once

#include <cstddef>

/** Counts the global operator new calls made on any thread while it exists. */
class AllocationCounter final
{
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter (const AllocationCounter&) = delete;
    AllocationCounter& operator= (const AllocationCounter&) = delete;

    size_t getCount() const;

private:
    size_t start;
};
