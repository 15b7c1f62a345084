#pragma once

// Vector traits in plain C++ for the portable form: the lanes of SSE2's and NEON's vectors, 4 floats or 2
// doubles, as arrays. Of the same widths, they take the same paths through the transforms: the butterflies
// of the first stage's whole vectors multiply even the one without a twiddle by 1 + 0i, which turns signed
// zeros and infinities into other zeros and NaN where the single elements' path leaves them unchanged.
// Internal linkage, like everything they are instantiated with (see SimdAlgorithms.h).

#include "SimdAlgorithms.h"

#include <cstddef>

namespace simdkernels
{
namespace
{
    template <typename T, size_t Width>
    struct PortableLanes
    {
        T lanes[Width];
    };

    template <typename T, size_t Width>
    struct PortableVector
    {
        using Value = T;
        using Reg = PortableLanes<T, Width>;
        using Narrower = Scalar<T>;
        static constexpr size_t width = Width;
        static constexpr size_t tile = 4;

        template <typename Lane>
        static Reg generate (Lane lane)
        {
            Reg r;
            for (size_t i = 0; i < Width; ++i)
                r.lanes[i] = lane (i);
            return r;
        }

        static Reg load (const T* p)
        {
            return generate ([p] (size_t i)
                             { return p[i]; });
        }

        static void store (T* p, Reg v)
        {
            for (size_t i = 0; i < Width; ++i)
                p[i] = v.lanes[i];
        }

        static Reg broadcast (T v)
        {
            return generate ([v] (size_t)
                             { return v; });
        }

        static Reg add (Reg a, Reg b)
        {
            return generate ([&] (size_t i)
                             { return a.lanes[i] + b.lanes[i]; });
        }

        static Reg sub (Reg a, Reg b)
        {
            return generate ([&] (size_t i)
                             { return a.lanes[i] - b.lanes[i]; });
        }

        static Reg mul (Reg a, Reg b)
        {
            return generate ([&] (size_t i)
                             { return a.lanes[i] * b.lanes[i]; });
        }

        static Reg reverse (Reg v)
        {
            return generate ([&] (size_t i)
                             { return v.lanes[Width - 1 - i]; });
        }

        static Reg withFirstLane (Reg v, Reg first)
        {
            v.lanes[0] = first.lanes[0];
            return v;
        }

        static Reg loadFloats (const float* p)
        {
            return generate ([p] (size_t i)
                             { return static_cast<T> (p[i]); });
        }

        static void storeFloats (float* p, Reg v)
        {
            for (size_t i = 0; i < Width; ++i)
                p[i] = static_cast<float> (v.lanes[i]);
        }

        static void loadFloatPairs (const float* p, Reg& even, Reg& odd)
        {
            even = generate ([p] (size_t i)
                             { return static_cast<T> (p[2 * i]); });
            odd = generate ([p] (size_t i)
                            { return static_cast<T> (p[2 * i + 1]); });
        }

        static void storeFloatPairs (float* p, Reg even, Reg odd)
        {
            for (size_t i = 0; i < Width; ++i)
            {
                p[2 * i] = static_cast<float> (even.lanes[i]);
                p[2 * i + 1] = static_cast<float> (odd.lanes[i]);
            }
        }

        static void storeTransposed4 (T* p, Reg a0, Reg a1, Reg a2, Reg a3)
        {
            for (size_t i = 0; i < Width; ++i)
            {
                p[4 * i] = a0.lanes[i];
                p[4 * i + 1] = a1.lanes[i];
                p[4 * i + 2] = a2.lanes[i];
                p[4 * i + 3] = a3.lanes[i];
            }
        }
    };

    using PortableFloat = PortableVector<float, 4>;
    using PortableDouble = PortableVector<double, 2>;
} // namespace
} // namespace simdkernels
