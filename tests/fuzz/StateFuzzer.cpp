// Arbitrary bytes as a saved state handed to the processor's restore.

#include "FuzzChecks.h"
#include "Zp44AudioProcessor.h"

#include <cstdint>
#include <limits>

namespace
{
// One processor for the whole run: constructing it per input would cost more than the restore.
Zp44AudioProcessor& processor()
{
    static Zp44AudioProcessor instance;
    return instance;
}

std::array<float, 3> normalisedValues (const Zp44AudioProcessor& p)
{
    return { p.amountParam->getValue(), p.lowPassParam->getValue(), p.mixParam->getValue() };
}

// Each input starts from the defaults, so a missing attribute always meets the same value and
// a crash reproduces from its input alone.
void resetToDefaults (Zp44AudioProcessor& p)
{
    for (auto* parameter : p.getParameters())
        parameter->setValue (parameter->getDefaultValue());
}

void requireParametersInRange (const Zp44AudioProcessor& p)
{
    for (const auto value : normalisedValues (p))
        fuzzcheck::require (fuzzcheck::isNormalised (value), "normalised value within 0..1");

    fuzzcheck::require (p.amountParam->get() >= -96.0f && p.amountParam->get() <= 0.0f, "Amount within -96..0 dB");
    fuzzcheck::require (p.lowPassParam->get() >= 10.0 && p.lowPassParam->get() <= 20000.0, "LowPass within 10..20000 Hz");
    fuzzcheck::require (p.mixParam->get() >= 0.0f && p.mixParam->get() <= 2.0f, "Mix within 0..2");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size > (std::size_t) std::numeric_limits<int>::max())
        return -1;

    auto& p = processor();
    resetToDefaults (p);
    p.setStateInformation (data, (int) size);
    requireParametersInRange (p);

    juce::MemoryBlock saved;
    p.getStateInformation (saved);
    const auto values = normalisedValues (p);
    fuzzcheck::require (fuzzcheck::isWellFormedState (saved.getData(), saved.getSize(), values), "saved state well formed");

    // What was saved restores to the same values.
    resetToDefaults (p);
    p.setStateInformation (saved.getData(), (int) saved.getSize());
    fuzzcheck::require (normalisedValues (p) == values, "saved state restores the same values");
    return 0;
}
