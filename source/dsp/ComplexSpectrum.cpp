/*
 * Applies each operation to both part arrays, so that they and the bin count stay equal in length.
 */
#include "ComplexSpectrum.h"

ComplexSpectrum::ComplexSpectrum (size_t n)
{
    resize (n);
}

ComplexSpectrum::~ComplexSpectrum()
{
    clear();
}

void ComplexSpectrum::resize (size_t n)
{
    re.resize (n);
    im.resize (n);
    size = n;
}

void ComplexSpectrum::clear()
{
    re.clear();
    im.clear();
    size = 0;
}

void ComplexSpectrum::setZero()
{
    re.setZero();
    im.setZero();
}

void ComplexSpectrum::copyFrom (const ComplexSpectrum& other)
{
    // Copying a spectrum onto itself changes nothing.
    re.copyFrom (other.re);
    im.copyFrom (other.im);
}
