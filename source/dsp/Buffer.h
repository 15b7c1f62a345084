#pragma once

#include <algorithm>
#include <cstddef>
#include <new>
#include <type_traits>

/**
    An owned heap array of samples, zeroed on every resize; never copied as an object. Its first element
    starts a cache line, so the widest vectors read it whole, one line per load.
*/
template <typename T>
class Buffer
{
    // The elements are freed without running destructors.
    static_assert (std::is_trivially_destructible_v<T>);

public:
    Buffer() = default;
    Buffer (const Buffer&) = delete;
    Buffer& operator= (const Buffer&) = delete;
    virtual ~Buffer() { clear(); }

    /** Makes the buffer hold n zeroed elements; allocates only when n differs from the current size. */
    void resize (size_t n)
    {
        if (n != size)
        {
            clear();
            if (n > 0)
            {
                data = new (alignment) T[n];
                size = n;
            }
        }
        setZero();
    }

    /** Frees the elements; the buffer is empty afterwards. */
    void clear()
    {
        operator delete[] (data, alignment);
        data = nullptr;
        size = 0;
    }

    /** Sets every element to zero; never allocates. */
    void setZero() { std::fill (data, data + size, T()); }

    /** Copies this buffer's size of elements from other, which must hold at least as many. */
    void copyFrom (const Buffer& other)
    {
        if (&other != this)
            std::copy (other.data, other.data + size, data);
    }

    T* getData() { return data; }
    const T* getData() const { return data; }
    size_t getSize() const { return size; }

private:
    static constexpr std::align_val_t alignment { 64 };

    T* data = nullptr;
    size_t size = 0;
};
