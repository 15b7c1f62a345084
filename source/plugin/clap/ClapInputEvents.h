#pragma once

#include "ClapInterface.h"

class ClapParameters;

/** A CLAP host's event list as the block splitter reads it, its values applied to the parameters.
    A missing list has no events; an event the host cannot hand over counts at frame 0 and is
    skipped. Audio thread or the host's flush; never allocates. */
class ClapInputEvents final
{
public:
    ClapInputEvents (const clap::InputEvents* events, ClapParameters& parameters) noexcept;

    std::uint32_t size() const noexcept;
    std::uint32_t frameOf (std::uint32_t index) const noexcept;
    void apply (std::uint32_t index) noexcept;

private:
    const clap::InputEvents* const events;
    ClapParameters& parameters;
    const std::uint32_t count;
};
