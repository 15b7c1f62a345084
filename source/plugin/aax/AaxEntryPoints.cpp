// The AAX module's entry points, exported with C linkage beside VSTPluginMain.

#include "AaxPluginDescription.h"
#include "AcfCall.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

#if defined(_WIN32)
    #define ZP44_ACF_EXPORT extern "C" __declspec(dllexport)
#else
    #define ZP44_ACF_EXPORT extern "C" __attribute__ ((visibility ("default")))
#endif

// Declared before their definitions, as clang's missing-prototype check asks; hosts find them by name.
ZP44_ACF_EXPORT int32_t ACFRegisterPlugin (void*, const Zp44AaxDescription** description);
ZP44_ACF_EXPORT int32_t ACFRegisterComponent (void*, uint32_t, void** component);
ZP44_ACF_EXPORT int32_t ACFGetClassFactory (void*, const void*, const void*, void** factory);
ZP44_ACF_EXPORT int32_t ACFCanUnloadNow (void*);
ZP44_ACF_EXPORT int32_t ACFStartup (void* host);
ZP44_ACF_EXPORT int32_t ACFShutdown (void*);
ZP44_ACF_EXPORT int32_t ACFGetSDKVersion (uint64_t* version);

namespace
{
// The host's services interface between ACFStartup and ACFShutdown.
std::atomic<void*> hostServices { nullptr };

// Descriptions handed to hosts and not yet released, by the address the host holds.
std::mutex heldDescriptionsLock;
std::map<const Zp44AaxDescription*, std::unique_ptr<AaxPluginDescription>> heldDescriptions;

void releaseDescription (const Zp44AaxDescription* description)
{
    const std::lock_guard<std::mutex> lock (heldDescriptionsLock);
    heldDescriptions.erase (description);
}

bool anyDescriptionHeld()
{
    const std::lock_guard<std::mutex> lock (heldDescriptionsLock);
    return ! heldDescriptions.empty();
}

// The description reads a processor of its own, made as for an AAX instance and never prepared.
std::unique_ptr<AaxPluginDescription> describePlugin()
{
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_AAX);
    const juce::ScopeGuard resetType { []
                                       { juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined); } };
    const std::unique_ptr<juce::AudioProcessor> processor (createPluginFilter());
    return std::make_unique<AaxPluginDescription> (*processor, releaseDescription);
}
} // namespace

ZP44_ACF_EXPORT int32_t ACFRegisterPlugin (void*, const Zp44AaxDescription** description)
{
    return callGuarded ([description]
                        {
                            if (description == nullptr)
                                return ZP44_AAX_ERROR_NULL_OBJECT;

                            *description = nullptr;
                            auto built = describePlugin();
                            const auto* plain = &built->get();

                            const std::lock_guard<std::mutex> lock (heldDescriptionsLock);
                            heldDescriptions.emplace (plain, std::move (built));
                            *description = plain;
                            return ZP44_ACF_OK; });
}

ZP44_ACF_EXPORT int32_t ACFRegisterComponent (void*, uint32_t, void** component)
{
    if (component != nullptr)
        *component = nullptr;

    return ZP44_ACF_OK;
}

ZP44_ACF_EXPORT int32_t ACFGetClassFactory (void*, const void*, const void*, void** factory)
{
    if (factory != nullptr)
        *factory = nullptr;

    return ZP44_AAX_ERROR_UNIMPLEMENTED;
}

ZP44_ACF_EXPORT int32_t ACFCanUnloadNow (void*)
{
    return callGuarded ([]
                        { return hostServices.load() == nullptr && ! anyDescriptionHeld() ? ZP44_ACF_OK : ZP44_ACF_FALSE; });
}

ZP44_ACF_EXPORT int32_t ACFStartup (void* host)
{
    return callGuarded ([host]
                        {
                            hostServices.store (host);
                            return ZP44_ACF_OK; });
}

ZP44_ACF_EXPORT int32_t ACFShutdown (void*)
{
    return callGuarded ([]
                        {
                            hostServices.store (nullptr);
                            return ZP44_ACF_OK; });
}

ZP44_ACF_EXPORT int32_t ACFGetSDKVersion (uint64_t* version)
{
    if (version == nullptr)
        return ZP44_AAX_ERROR_NULL_OBJECT;

    *version = ((uint64_t) ZP44_AAX_SDK_VERSION << 32) | ZP44_AAX_LAYER_REVISION;
    return ZP44_ACF_OK;
}
