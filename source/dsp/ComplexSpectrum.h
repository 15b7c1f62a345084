#pragma once

#include "Buffer.h"

#include <cstddef>

/** A half spectrum in split form: one array of real parts, one of imaginary parts, size bins each. */
class ComplexSpectrum
{
public:
    /** Allocates n zeroed bins (none by default). */
    explicit ComplexSpectrum (size_t n = 0);
    ComplexSpectrum (const ComplexSpectrum&) = delete;
    ComplexSpectrum& operator= (const ComplexSpectrum&) = delete;
    ~ComplexSpectrum();

    /** Makes both arrays hold n zeroed bins; allocates only when n changes. */
    void resize (size_t n);

    /** Frees both arrays; the spectrum has no bins afterwards. */
    void clear();

    /** Sets every bin to zero; never allocates. */
    void setZero();

    /** Copies this spectrum's bin count from other, which must have at least as many bins. Never allocates. */
    void copyFrom (const ComplexSpectrum& other);

    size_t getSize() const { return size; }
    float* real() { return re.getData(); }
    const float* real() const { return re.getData(); }
    float* imag() { return im.getData(); }
    const float* imag() const { return im.getData(); }

private:
    size_t size = 0;
    Buffer<float> re;
    Buffer<float> im;
};
