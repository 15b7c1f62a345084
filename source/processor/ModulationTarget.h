#pragma once

/** A processor whose parameters a host may modulate: an offset in normalised units on top of a
    parameter's value, which the processing follows and the parameter never holds, so the value a
    host reads back, the saved state and automation stay the parameter's own. Offsets are set on
    the audio thread, or on the main thread while nothing is processed; never allocates. */
class ModulationTarget
{
public:
    virtual ~ModulationTarget() = default;

    /** Replaces the offset of the parameter at this index: from the next block on, the processing
        heads for the parameter's value plus the offset, limited to 0..1. Ignores an index with
        no parameter and an offset that is not a finite number. */
    virtual void setModulation (int parameterIndex, float offset) noexcept = 0;

    /** Sets every offset to 0. */
    virtual void clearModulation() noexcept = 0;
};
