#pragma once

#include <cstddef>
#include <vector>

/** Signals and references the dsp tests share. */
namespace testsignals
{
/** n samples of uniform noise in [-1, 1), the same for the same seed. */
std::vector<float> noise (size_t n, unsigned seed);

/** The convolution of x with h in double precision, sample by sample from the definition, as long as x. */
std::vector<double> directForm (const std::vector<float>& x, const std::vector<float>& h);

double rms (const std::vector<double>& y);
} // namespace testsignals
