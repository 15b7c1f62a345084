/*
 * Replaces the C allocation functions and the global operator new and delete for the whole
 * program, so that each replaced allocation call bumps one shared atomic counter before glibc
 * serves it. A HeapAllocationCounter remembers the total at its construction and reports the
 * difference, so several may overlap.
 */
#include "HeapAllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <new>

// glibc's own allocator entry points, which the replacements below forward to.
extern "C" void* __libc_malloc (size_t size);
extern "C" void* __libc_calloc (size_t count, size_t size);
extern "C" void* __libc_realloc (void* pointer, size_t size);
extern "C" void* __libc_memalign (size_t alignment, size_t size);

namespace
{
std::atomic<size_t> allocations { 0 };

void countAllocation()
{
    // Relaxed order is enough: the increments must not get lost between threads, but they order no
    // other data.
    allocations.fetch_add (1, std::memory_order_relaxed);
}
} // namespace

extern "C" void* malloc (size_t size) noexcept
{
    countAllocation();
    return __libc_malloc (size);
}

extern "C" void* calloc (size_t count, size_t size) noexcept
{
    countAllocation();
    return __libc_calloc (count, size);
}

extern "C" void* realloc (void* pointer, size_t size) noexcept
{
    // A call counts whether the block grows, shrinks or stays in place.
    countAllocation();
    return __libc_realloc (pointer, size);
}

extern "C" void* aligned_alloc (size_t alignment, size_t size) noexcept
{
    countAllocation();
    return __libc_memalign (alignment, size);
}

extern "C" int posix_memalign (void** result, size_t alignment, size_t size) noexcept
{
    countAllocation();
    *result = __libc_memalign (alignment, size);
    // posix_memalign reports failure through its return value, not through errno.
    return *result != nullptr ? 0 : ENOMEM;
}

void* operator new (std::size_t size)
{
    // malloc may return null for zero bytes, which would look like failure here, so one byte is
    // requested instead. The count rises in malloc, so one operator new counts once.
    if (void* pointer = std::malloc (size > 0 ? size : 1))
        return pointer;

    throw std::bad_alloc();
}

void* operator new[] (std::size_t size)
{
    return operator new (size);
}

void operator delete (void* pointer) noexcept
{
    // free is not replaced: glibc's own takes back the blocks that its __libc_ functions handed
    // out.
    std::free (pointer);
}

void operator delete[] (void* pointer) noexcept
{
    std::free (pointer);
}

void operator delete (void* pointer, std::size_t) noexcept
{
    std::free (pointer);
}

void operator delete[] (void* pointer, std::size_t) noexcept
{
    std::free (pointer);
}

HeapAllocationCounter::HeapAllocationCounter()
    : start (allocations.load())
{
}

HeapAllocationCounter::~HeapAllocationCounter() = default;

size_t HeapAllocationCounter::getCount() const
{
    return allocations.load() - start;
}
