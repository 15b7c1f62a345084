#pragma once

#include <cmath>

/**
    The chain's vector operations in plain C++, for any processor: the reference the vector forms
    agree with bit for bit, down to which operand a comparison of NaN keeps.
*/
struct PortableChainVectors
{
    struct Doubles
    {
        double lanes[2];
    };

    struct Floats
    {
        float lanes[2];
    };

    static Doubles doubles (double value) noexcept { return { { value, value } }; }
    static Floats floats (float value) noexcept { return { { value, value } }; }

    static Doubles add (Doubles a, Doubles b) noexcept { return { { a.lanes[0] + b.lanes[0], a.lanes[1] + b.lanes[1] } }; }
    static Doubles sub (Doubles a, Doubles b) noexcept { return { { a.lanes[0] - b.lanes[0], a.lanes[1] - b.lanes[1] } }; }
    static Doubles mul (Doubles a, Doubles b) noexcept { return { { a.lanes[0] * b.lanes[0], a.lanes[1] * b.lanes[1] } }; }
    static Floats add (Floats a, Floats b) noexcept { return { { a.lanes[0] + b.lanes[0], a.lanes[1] + b.lanes[1] } }; }
    static Floats sub (Floats a, Floats b) noexcept { return { { a.lanes[0] - b.lanes[0], a.lanes[1] - b.lanes[1] } }; }
    static Floats mul (Floats a, Floats b) noexcept { return { { a.lanes[0] * b.lanes[0], a.lanes[1] * b.lanes[1] } }; }

    static Doubles widen (Floats samples) noexcept { return { { (double) samples.lanes[0], (double) samples.lanes[1] } }; }
    static Floats narrow (Doubles values) noexcept { return { { (float) values.lanes[0], (float) values.lanes[1] } }; }

    static Floats loadPair (const float* left, const float* right) noexcept { return { { *left, *right } }; }
    static float left (Floats samples) noexcept { return samples.lanes[0]; }
    static float right (Floats samples) noexcept { return samples.lanes[1]; }

    static Doubles withLane (Doubles values, int index, double value) noexcept
    {
        values.lanes[index] = value;
        return values;
    }

    static Doubles onlyLaneZero (Doubles values) noexcept { return { { values.lanes[0], 0.0 } }; }

    static double largestMagnitude (Doubles a, Doubles b) noexcept
    {
        return larger (larger (std::fabs (a.lanes[0]), std::fabs (b.lanes[0])), larger (std::fabs (a.lanes[1]), std::fabs (b.lanes[1])));
    }

    static Doubles keepBeyond (Doubles values, double threshold) noexcept
    {
        return { { keptBeyond (values.lanes[0], threshold), keptBeyond (values.lanes[1], threshold) } };
    }

    // Replaces infinite and NaN samples by zeros and returns whether any sample, once replaced, is
    // beyond the level (zero or more) in magnitude.
    static bool zeroNonFiniteAndFindBeyond (float* samples, int numSamples, float level) noexcept
    {
        auto beyond = false;

        for (int i = 0; i < numSamples; ++i)
        {
            samples[i] = zeroIfNotFinite (samples[i]);
            beyond |= std::fabs (samples[i]) > level;
        }

        return beyond;
    }

private:
    static float zeroIfNotFinite (float sample) noexcept { return std::isfinite (sample) ? sample : 0.0f; }

    // a when it is the larger, otherwise b, NaN and equal values included: the x86 maximum's rule.
    static double larger (double a, double b) noexcept { return a > b ? a : b; }
    // A value that is NaN is beyond no threshold and becomes zero.
    static double keptBeyond (double value, double threshold) noexcept { return value > threshold || value < 0.0 - threshold ? value : 0.0; }
};
