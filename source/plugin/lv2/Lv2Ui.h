#pragma once

#include "EditorEmbedding.h"
#include "JuceEventPump.h"
#include "Lv2Plugin.h"

#include <lv2/ui/ui.h>

#include <memory>

/** The plug-in's window as an LV2 X11 UI, in a host that runs it in the plug-in's process (it
    reaches the processor through instance-access): the editor embedded in the host's window, its
    events run by the host's idle calls, its own size changes (the scale menu) told to the host,
    the host's scale factor honoured, and a knob's value written to its control port, so the
    host's controls, automation and session follow it. The host's thread for the UI only. */
class Lv2Ui final : private juce::AudioProcessorListener
{
public:
    /** Nothing when the host gives no plug-in instance or no parent window, or the processor no
        window: the host then shows its own controls for the ports. */
    static std::unique_ptr<Lv2Ui> create (LV2UI_Write_Function write, LV2UI_Controller controller, const LV2_Feature* const* features);

    ~Lv2Ui() override;

    /** The embedded window's X11 handle, the widget the host is given. */
    LV2UI_Widget getWidget() const;

    /** Runs the window's events that are waiting. */
    int idle();

    /** The host asks for a size: only the one the window has is taken. */
    int resize (int width, int height) const;

private:
    Lv2Ui (Lv2Plugin& plugin, LV2UI_Write_Function write, LV2UI_Controller controller, const LV2_Feature* const* features);

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override;
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override;
    void touch (int index, bool grabbed) const;

    Lv2Plugin& plugin;
    const LV2UI_Write_Function write;
    const LV2UI_Controller controller;
    const LV2UI_Resize* hostResize = nullptr;
    const LV2UI_Touch* hostTouch = nullptr;
    JuceEventPump pump { nullptr };
    EditorEmbedding embedding;

    JUCE_DECLARE_NON_COPYABLE (Lv2Ui)
};
