// Arbitrary bytes as a saved state handed to the state block's reader.

#include "FuzzChecks.h"
#include "StateBlock.h"

#include <cstdint>
#include <limits>

namespace
{
const juce::StringArray& ids()
{
    static const juce::StringArray names { "AMOUNT", "LP", "MIX" };
    return names;
}

// What the processor applies: a stored value as a parameter's float, anything missing as the default.
std::array<float, 3> appliedValues (const std::vector<std::optional<double>>& stored)
{
    constexpr std::array<float, 3> defaults { 0.9375f, 1.0f, 0.5f };
    std::array<float, 3> values {};

    for (size_t i = 0; i < values.size(); ++i)
    {
        fuzzcheck::require (fuzzcheck::isNormalised (stored[i].value_or (0.0)), "read value within 0..1");
        values[i] = (float) stored[i].value_or ((double) defaults[i]);
    }

    return values;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size > (std::size_t) std::numeric_limits<int>::max())
        return -1;

    const auto stored = StateBlock::read (data, (int) size, ids());

    if (! stored.has_value())
        return 0;

    fuzzcheck::require (stored->size() == 3, "one entry per requested ID");
    const auto values = appliedValues (*stored);

    juce::MemoryBlock saved;
    StateBlock::write ({ { ids()[0], values[0] }, { ids()[1], values[1] }, { ids()[2], values[2] } }, saved);
    fuzzcheck::require (fuzzcheck::isWellFormedState (saved.getData(), saved.getSize(), values), "saved state well formed");

    // What was saved reads back as the same values.
    const auto again = StateBlock::read (saved.getData(), (int) saved.getSize(), ids());
    fuzzcheck::require (again.has_value() && appliedValues (*again) == values, "saved state reads back the same values");
    return 0;
}
