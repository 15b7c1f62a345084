#include "Lv2Ui.h"

#include "Lv2Features.h"

#include <lv2/atom/atom.h>
#include <lv2/instance-access/instance-access.h>
#include <lv2/options/options.h>

namespace
{
/** The host's ui:scaleFactor among its options, or 0 when it gives none. */
float scaleFactorOf (const LV2_Feature* const* features)
{
    const auto* map = Lv2Features::find<LV2_URID_Map> (features, LV2_URID__map);
    const auto* options = Lv2Features::find<LV2_Options_Option> (features, LV2_OPTIONS__options);

    if (map == nullptr || map->map == nullptr || options == nullptr)
        return 0.0f;

    const auto key = map->map (map->handle, LV2_UI__scaleFactor);
    const auto floatType = map->map (map->handle, LV2_ATOM__Float);

    for (auto* option = options; option->key != 0; ++option)
        if (option->key == key && option->type == floatType && option->size == sizeof (float) && option->value != nullptr)
            return *static_cast<const float*> (option->value);

    return 0.0f;
}
} // namespace

std::unique_ptr<Lv2Ui> Lv2Ui::create (LV2UI_Write_Function write, LV2UI_Controller controller, const LV2_Feature* const* features)
{
    auto* instance = Lv2Features::find<Lv2Plugin> (features, LV2_INSTANCE_ACCESS_URI);
    auto* parent = Lv2Features::find<void> (features, LV2_UI__parent);

    if (instance == nullptr || parent == nullptr || write == nullptr)
        return nullptr;

    std::unique_ptr<Lv2Ui> ui (new Lv2Ui (*instance, write, controller, features));

    if (! ui->embedding.isUsable())
        return nullptr;

    ui->embedding.setParent (const_cast<void*> (parent));
    ui->embedding.setVisible (true);
    return ui;
}

Lv2Ui::Lv2Ui (Lv2Plugin& pluginToShow, LV2UI_Write_Function writeFunction, LV2UI_Controller hostController, const LV2_Feature* const* features)
    : plugin (pluginToShow), write (writeFunction), controller (hostController), hostResize (Lv2Features::find<LV2UI_Resize> (features, LV2_UI__resize)), hostTouch (Lv2Features::find<LV2UI_Touch> (features, LV2_UI__touch)), embedding (pluginToShow.getProcessor())
{
    if (! embedding.isUsable())
        return;

    if (const auto scale = scaleFactorOf (features); scale > 0.0f)
        embedding.setScale (scale);

    if (hostResize != nullptr && hostResize->ui_resize != nullptr)
        embedding.onResize = [this] (std::uint32_t width, std::uint32_t height)
        { hostResize->ui_resize (hostResize->handle, (int) width, (int) height); };

    plugin.getProcessor().addListener (this);
}

Lv2Ui::~Lv2Ui()
{
    plugin.getProcessor().removeListener (this);
}

LV2UI_Widget Lv2Ui::getWidget() const
{
    return embedding.getNativeWindow();
}

int Lv2Ui::idle()
{
    pump.poll();
    return 0;
}

int Lv2Ui::resize (int width, int height) const
{
    std::uint32_t currentWidth = 0, currentHeight = 0;
    embedding.getSize (currentWidth, currentHeight);
    return (std::uint32_t) width == currentWidth && (std::uint32_t) height == currentHeight ? 0 : 1;
}

void Lv2Ui::audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value)
{
    // A restored state's values are the state's, told to the host through the ports' values it
    // reads back, not written as if the user had moved them (and a restore may come from another thread).
    if (plugin.isRestoringState() || index < 0 || index >= (int) ParameterTable::entries.size())
        return;

    const auto portValue = (float) ParameterTable::realValueAt (ParameterTable::entries[(size_t) index], value);
    write (controller, Lv2Ports::firstParameter + (std::uint32_t) index, sizeof (float), 0, &portValue);
}

void Lv2Ui::audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&)
{
}

void Lv2Ui::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index)
{
    touch (index, true);
}

void Lv2Ui::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index)
{
    touch (index, false);
}

void Lv2Ui::touch (int index, bool grabbed) const
{
    if (hostTouch != nullptr && hostTouch->touch != nullptr && index >= 0 && index < (int) ParameterTable::entries.size())
        hostTouch->touch (hostTouch->handle, Lv2Ports::firstParameter + (std::uint32_t) index, grabbed);
}
