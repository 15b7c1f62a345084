// Arbitrary bytes handed to the built VST 2.4 library as a bank chunk and as a program chunk,
// the way a host restores a saved project.

#include "FuzzChecks.h"
#include "Vst2Instance.h"

#include <cstdint>

namespace
{
// One library and one instance for the whole run; opening them per input would cost more than
// the restore.
vst2host::Vst2Instance& plugin()
{
    static PluginLibrary library { ZP44_VST_LIBRARY };
    static vst2host::Vst2Instance instance { library };
    return instance;
}

std::array<float, 3> parameterValues (vst2host::Vst2Instance& instance)
{
    std::array<float, 3> values {};

    for (int index = 0; index < (int) values.size(); ++index)
        values[(size_t) index] = instance.effect->getParameter (instance.effect, index);

    return values;
}

// Each input starts from the defaults, so a missing attribute always meets the same value and
// a crash reproduces from its input alone.
void resetToDefaults (vst2host::Vst2Instance& instance)
{
    constexpr std::array<float, 3> defaults { 0.9375f, 1.0f, 0.5f };

    for (int index = 0; index < (int) defaults.size(); ++index)
        instance.effect->setParameter (instance.effect, index, defaults[(size_t) index]);
}

void restoreAndCheck (vst2host::Vst2Instance& instance, const std::uint8_t* data, std::size_t size, int programOnly)
{
    resetToDefaults (instance);
    // The interface's chunk pointer is not const; the plug-in only reads through it.
    instance.dispatch (effSetChunk, programOnly, (t_fstPtrInt) size, const_cast<std::uint8_t*> (data));

    const auto values = parameterValues (instance);

    for (const auto value : values)
        fuzzcheck::require (fuzzcheck::isNormalised (value), "parameter within 0..1");

    void* saved = nullptr;
    const auto savedSize = instance.dispatch (effGetChunk, programOnly, 0, &saved);
    fuzzcheck::require (savedSize > 0 && fuzzcheck::isWellFormedState (saved, (std::size_t) savedSize, values), "saved chunk well formed");
}
} // namespace

// Opened before the first input, so the library's coverage counts from the start.
extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    plugin();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& instance = plugin();
    fuzzcheck::require (instance.effect != nullptr, "the library gives an effect");

    for (int programOnly = 0; programOnly < 2; ++programOnly)
        restoreAndCheck (instance, data, size, programOnly);

    return 0;
}
