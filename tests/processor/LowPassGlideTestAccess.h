#pragma once

#include "LowPassGlide.h"

/** The tests' window into the glide. */
class LowPassGlideTestAccess final
{
public:
    /** The cut-off the filters are at or heading for, in hertz. */
    static double target (const LowPassGlide& glide) { return glide.target; }
};
