#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

/** The entry point libFuzzer calls with each input; every target defines it. */
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

/** Called once before the first input; a target that needs set-up defines it. */
extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv);

/** The properties every fuzz target demands after each input. A property that does not hold ends
    the run with a message and an abort, which libFuzzer records as a crash with the input. */
namespace fuzzcheck
{
/** Aborts with the message when the property does not hold. */
void require (bool holds, const char* property);

/** Whether a normalised value is a number within 0..1. */
bool isNormalised (double value);

/** Whether a block is a saved state as the plug-in writes it: the envelope's length field matches
    the block, the text ends in one zero byte, and it is a single ZP44 element without
    declaration, children or line breaks that carries AMOUNT, LP and MIX in that order, each
    reading back exactly as the given normalised value. */
bool isWellFormedState (const void* data, std::size_t size, const std::array<float, 3>& values);
} // namespace fuzzcheck
