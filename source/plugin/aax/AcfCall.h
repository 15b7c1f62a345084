#pragma once

#include "Zp44AaxDescription.h"

#include <cstdint>

/** Runs the body of an ACF entry point and returns its result. No exception may cross the module's
    C boundary, so any exception becomes the AAX SDK's unknown-exception result. */
template <typename Body>
int32_t callGuarded (Body&& body) noexcept
{
    try
    {
        return body();
    }
    catch (...)
    {
        return ZP44_AAX_ERROR_UNKNOWN_EXCEPTION;
    }
}
