#pragma once

// Vector traits for NEON, which every AArch64 processor runs; internal linkage, like everything they are
// instantiated with (see SimdAlgorithms.h). Multiplies and adds stay separate instructions: the fused
// ones round once where the other forms round twice.

#include "SimdAlgorithms.h"

#include <arm_neon.h>

#include <cstddef>

namespace simdkernels
{
namespace
{
    struct NeonFloat
    {
        using Value = float;
        using Reg = float32x4_t;
        using Narrower = ScalarFloat;
        static constexpr size_t width = 4;
        static constexpr size_t tile = 4;
        static Reg load (const float* p) { return vld1q_f32 (p); }
        static void store (float* p, Reg v) { vst1q_f32 (p, v); }
        static Reg broadcast (float v) { return vdupq_n_f32 (v); }
        static Reg add (Reg a, Reg b) { return vaddq_f32 (a, b); }
        static Reg sub (Reg a, Reg b) { return vsubq_f32 (a, b); }
        static Reg mul (Reg a, Reg b) { return vmulq_f32 (a, b); }

        // The pairs swapped within each half, then the halves swapped.
        static Reg reverse (Reg v)
        {
            const Reg swapped = vrev64q_f32 (v);
            return vextq_f32 (swapped, swapped, 2);
        }

        static Reg withFirstLane (Reg v, Reg first) { return vsetq_lane_f32 (vgetq_lane_f32 (first, 0), v, 0); }

        static Reg loadFloats (const float* p) { return load (p); }
        static void storeFloats (float* p, Reg v) { store (p, v); }

        static void loadFloatPairs (const float* p, Reg& even, Reg& odd)
        {
            const float32x4x2_t pairs = vld2q_f32 (p);
            even = pairs.val[0];
            odd = pairs.val[1];
        }

        // The lanes go in named structures first: clang's intrinsics are macros, which take a braced list's
        // commas for their own.
        static void storeFloatPairs (float* p, Reg even, Reg odd)
        {
            const float32x4x2_t pairs { { even, odd } };
            vst2q_f32 (p, pairs);
        }

        static void storeTransposed4 (float* p, Reg a0, Reg a1, Reg a2, Reg a3)
        {
            const float32x4x4_t rows { { a0, a1, a2, a3 } };
            vst4q_f32 (p, rows);
        }
    };

    struct NeonDouble
    {
        using Value = double;
        using Reg = float64x2_t;
        using Narrower = ScalarDouble;
        static constexpr size_t width = 2;
        static Reg load (const double* p) { return vld1q_f64 (p); }
        static void store (double* p, Reg v) { vst1q_f64 (p, v); }
        static Reg broadcast (double v) { return vdupq_n_f64 (v); }
        static Reg add (Reg a, Reg b) { return vaddq_f64 (a, b); }
        static Reg sub (Reg a, Reg b) { return vsubq_f64 (a, b); }
        static Reg mul (Reg a, Reg b) { return vmulq_f64 (a, b); }
        static Reg reverse (Reg v) { return vextq_f64 (v, v, 1); }
        static Reg loadFloats (const float* p) { return vcvt_f64_f32 (vld1_f32 (p)); }
        static void storeFloats (float* p, Reg v) { vst1_f32 (p, vcvt_f32_f64 (v)); }

        static void loadFloatPairs (const float* p, Reg& even, Reg& odd)
        {
            const float32x2x2_t pairs = vld2_f32 (p);
            even = vcvt_f64_f32 (pairs.val[0]);
            odd = vcvt_f64_f32 (pairs.val[1]);
        }

        static void storeFloatPairs (float* p, Reg even, Reg odd)
        {
            const float32x2x2_t pairs { { vcvt_f32_f64 (even), vcvt_f32_f64 (odd) } };
            vst2_f32 (p, pairs);
        }

        static void storeTransposed4 (double* p, Reg a0, Reg a1, Reg a2, Reg a3)
        {
            const float64x2x4_t rows { { a0, a1, a2, a3 } };
            vst4q_f64 (p, rows);
        }
    };
} // namespace
} // namespace simdkernels
