// The LV2 library's entry point: the plug-in's descriptor and the C functions a host calls, each
// handing over to the instance.

#include "Lv2Plugin.h"
#include "Lv2Ui.h"

#include <cstring>

namespace
{
Lv2Plugin& from (LV2_Handle instance)
{
    return *static_cast<Lv2Plugin*> (instance);
}

LV2_Handle instantiate (const LV2_Descriptor*, double sampleRate, const char*, const LV2_Feature* const* features)
{
    try
    {
        return new Lv2Plugin (sampleRate, ZP44_LV2_URI, features);
    }
    catch (const std::exception&)
    {
        return nullptr;
    }
}

LV2_State_Status save (LV2_Handle instance, LV2_State_Store_Function store, LV2_State_Handle handle, std::uint32_t, const LV2_Feature* const*)
{
    return from (instance).save (store, handle);
}

LV2_State_Status restore (LV2_Handle instance, LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle, std::uint32_t, const LV2_Feature* const*)
{
    return from (instance).restore (retrieve, handle);
}

const LV2_State_Interface stateInterface { save, restore };

const void* extensionData (const char* uri)
{
    return uri != nullptr && std::strcmp (uri, LV2_STATE__interface) == 0 ? &stateInterface : nullptr;
}

const LV2_Descriptor descriptor {
    ZP44_LV2_URI,
    instantiate,
    [] (LV2_Handle instance, std::uint32_t port, void* data)
    { from (instance).connectPort (port, data); },
    [] (LV2_Handle instance)
    { from (instance).activate(); },
    [] (LV2_Handle instance, std::uint32_t numFrames)
    { from (instance).run (numFrames); },
    [] (LV2_Handle instance)
    { from (instance).deactivate(); },
    [] (LV2_Handle instance)
    { delete &from (instance); },
    extensionData
};
Lv2Ui& uiFrom (LV2UI_Handle ui)
{
    return *static_cast<Lv2Ui*> (ui);
}

LV2UI_Handle instantiateUi (const LV2UI_Descriptor*, const char*, const char*, LV2UI_Write_Function write, LV2UI_Controller controller, LV2UI_Widget* widget, const LV2_Feature* const* features)
{
    try
    {
        auto ui = Lv2Ui::create (write, controller, features);

        if (ui != nullptr && widget != nullptr)
            *widget = ui->getWidget();

        return ui.release();
    }
    catch (const std::exception&)
    {
        return nullptr;
    }
}

const LV2UI_Idle_Interface idleInterface { [] (LV2UI_Handle ui)
                                           { return uiFrom (ui).idle(); } };

const LV2UI_Resize resizeInterface { nullptr, [] (LV2UI_Feature_Handle ui, int width, int height)
                                     { return uiFrom (ui).resize (width, height); } };

const void* uiExtensionData (const char* uri)
{
    if (uri == nullptr)
        return nullptr;

    if (std::strcmp (uri, LV2_UI__idleInterface) == 0)
        return &idleInterface;

    return std::strcmp (uri, LV2_UI__resize) == 0 ? &resizeInterface : nullptr;
}

const LV2UI_Descriptor uiDescriptor {
    ZP44_LV2_URI ":UI",
    instantiateUi,
    [] (LV2UI_Handle ui)
    { delete &uiFrom (ui); },
    // The control ports reach the processor through the plug-in's run(); the window reads the
    // processor's values on its timer, so nothing the host sends here is needed.
    [] (LV2UI_Handle, std::uint32_t, std::uint32_t, std::uint32_t, const void*) {},
    uiExtensionData
};
} // namespace

// The library's exported symbols; the version script (Lv2Exports.map) hides everything else.
extern "C" __attribute__ ((visibility ("default"))) const LV2_Descriptor* lv2_descriptor (std::uint32_t index)
{
    return index == 0 ? &descriptor : nullptr;
}

extern "C" __attribute__ ((visibility ("default"))) const LV2UI_Descriptor* lv2ui_descriptor (std::uint32_t index)
{
    return index == 0 ? &uiDescriptor : nullptr;
}
