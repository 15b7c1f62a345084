#pragma once

#include "ComplexSpectrum.h"

#include <cstddef>

/**
    For i < len, in single precision with every product and sum rounded on its own (no fused multiply-add):
    re[i] = (reA[i] * reB[i] - imA[i] * imB[i]) + re[i] and im[i] = (reA[i] * imB[i] + imA[i] * reB[i]) + im[i].
    An accumulator array may be the very same array as an input, but must not overlap one partly.
    Never allocates; callable from any thread.
*/
void multiplyAccumulate (float* re, float* im, const float* reA, const float* imA, const float* reB, const float* imB, size_t len);

/** The above on whole spectra: result += a * b over result's bins; a and b need at least as many. Never allocates. */
void multiplyAccumulate (ComplexSpectrum& result, const ComplexSpectrum& a, const ComplexSpectrum& b);

/** out[i] = a[i] + b[i] for i < len; out may be the very same array as a or b. Never allocates; any thread. */
void addBuffers (float* out, const float* a, const float* b, size_t len);
