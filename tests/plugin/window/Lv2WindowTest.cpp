// The LV2 build's window, driven by a test host through the published LV2 interface of the
// adapter linked into this process (so the sanitizer builds run it too), in a real X11 window of
// the host's under Xvfb.

#include <lv2/core/lv2.h>
#include <lv2/instance-access/instance-access.h>
#include <lv2/options/options.h>
#include <lv2/ui/ui.h>
#include <lv2/urid/urid.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Last: it brings Xlib, whose macros (None, Bool, Status) would break the headers above.
#include "X11HostWindow.h"

// The adapter's entry points, lv2_descriptor and lv2ui_descriptor, are linked in; LV2's headers
// declare them.

namespace
{
using namespace windowtest;

constexpr uint32_t numPorts = 13, mixPort = 11;

/** The host's side: its URIDs, the plug-in instance with every control port connected to the
    host's values, and what the UI asked of it through the write, resize and touch functions. */
class Lv2WindowHost final
{
public:
    Lv2WindowHost()
    {
        map.handle = this;
        map.map = [] (LV2_URID_Map_Handle handle, const char* uri)
        {
            auto& table = static_cast<Lv2WindowHost*> (handle)->ids;
            return table.emplace (uri, (LV2_URID) table.size() + 1).first->second;
        };
        const LV2_Feature mapFeature { LV2_URID__map, &map };
        const LV2_Feature* features[] { &mapFeature, nullptr };
        instance = plugin->instantiate (plugin, 48000.0, "", features);

        for (uint32_t port = 6; port < numPorts; ++port)
            plugin->connect_port (instance, port, &controls[port]);

        controls[8] = 1.0f;
        plugin->activate (instance);
    }

    ~Lv2WindowHost()
    {
        plugin->deactivate (instance);
        plugin->cleanup (instance);
    }

    Lv2WindowHost (const Lv2WindowHost&) = delete;
    Lv2WindowHost& operator= (const Lv2WindowHost&) = delete;

    /** One run with silence, after the host set a control. */
    void run()
    {
        std::vector<float> silence (64);
        for (uint32_t port = 0; port < 4; ++port)
            plugin->connect_port (instance, port, silence.data());
        plugin->run (instance, 64);
    }

    /** A UI on the plug-in in the parent window, offering instance access and, when asked, a scale factor. */
    LV2UI_Handle openUi (::Window parent, float scaleFactor = 0.0f)
    {
        resize.handle = this;
        resize.ui_resize = [] (LV2UI_Feature_Handle handle, int width, int height)
        {
            static_cast<Lv2WindowHost*> (handle)->resizeRequests.emplace_back (width, height);
            return 0;
        };
        touch.handle = this;
        touch.touch = [] (LV2UI_Feature_Handle handle, uint32_t port, bool grabbed)
        { static_cast<Lv2WindowHost*> (handle)->touches.emplace_back (port, grabbed); };
        scale = scaleFactor;
        options = { { LV2_OPTIONS_INSTANCE, 0, map.map (this, LV2_UI__scaleFactor), sizeof (float), map.map (this, "http://lv2plug.in/ns/ext/atom#Float"), &scale },
                    { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr } };

        const LV2_Feature features[] { { LV2_UI__parent, reinterpret_cast<void*> (parent) },
                                       { LV2_INSTANCE_ACCESS_URI, instance },
                                       { LV2_UI__resize, &resize },
                                       { LV2_UI__touch, &touch },
                                       { LV2_URID__map, &map },
                                       { LV2_OPTIONS__options, options.data() } };
        std::vector<const LV2_Feature*> offered;

        for (const auto& feature : features)
            if (scaleFactor > 0.0f || std::string (feature.URI) != LV2_OPTIONS__options)
                offered.push_back (&feature);

        offered.push_back (nullptr);
        widget = nullptr;
        return ui->instantiate (ui, plugin->URI, "", write, this, &widget, offered.data());
    }

    int idle (LV2UI_Handle handle) const
    {
        const auto* interface = static_cast<const LV2UI_Idle_Interface*> (ui->extension_data (LV2_UI__idleInterface));
        return interface != nullptr ? interface->idle (handle) : -1;
    }

    const LV2_Descriptor* const plugin = lv2_descriptor (0);
    const LV2UI_Descriptor* const ui = lv2ui_descriptor (0);
    LV2_Handle instance = nullptr;
    float controls[numPorts] {};
    LV2UI_Widget widget = nullptr;
    std::vector<std::pair<uint32_t, float>> written;
    std::vector<std::pair<int, int>> resizeRequests;
    std::vector<std::pair<uint32_t, bool>> touches;

private:
    static void write (LV2UI_Controller controller, uint32_t port, uint32_t size, uint32_t format, const void* buffer)
    {
        if (format == 0 && size == sizeof (float))
            static_cast<Lv2WindowHost*> (controller)->written.emplace_back (port, *static_cast<const float*> (buffer));
    }

    std::map<std::string, LV2_URID> ids;
    LV2_URID_Map map {};
    LV2UI_Resize resize {};
    LV2UI_Touch touch {};
    float scale = 0.0f;
    std::vector<LV2_Options_Option> options;
};

class Lv2WindowTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The window opens at the scale the user last chose: a fresh home folder means 100 %.
        const auto home = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("zp44-lv2-window-home");
        home.deleteRecursively();
        home.createDirectory();
        setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        parentWindow = std::make_unique<HostWindow>();
    }

    static void TearDownTestSuite()
    {
        parentWindow.reset();
    }

    /** Runs the UI's idle calls for a while, as a host's UI loop does. */
    static void idleFor (Lv2WindowHost& host, LV2UI_Handle ui, int milliseconds)
    {
        for (int elapsed = 0; elapsed < milliseconds; elapsed += 5)
        {
            host.idle (ui);
            juce::Thread::sleep (5);
        }
    }

    /** Mix, as the window's knob sets it. */
    static juce::AudioProcessorParameter& mixOfTheWindow()
    {
        auto* editor = findEditor();
        EXPECT_NE (editor, nullptr);
        return *editor->getAudioProcessor()->getParameters()[2];
    }

    static std::pair<int, int> sizeOf (LV2UI_Widget widget)
    {
        XWindowAttributes attributes {};
        XGetWindowAttributes (parentWindow->display, (::Window) reinterpret_cast<uintptr_t> (widget), &attributes);
        return { attributes.width, attributes.height };
    }

    static inline std::unique_ptr<HostWindow> parentWindow;
};

TEST_F (Lv2WindowTest, OpensResizesAndClosesTwentyTimesLeavingNothingBehind)
{
    ASSERT_NE (parentWindow->display, nullptr) << "no X display";
    Lv2WindowHost host;
    ASSERT_NE (host.instance, nullptr);

    for (int cycle = 0; cycle < 20; ++cycle)
    {
        SCOPED_TRACE (cycle);
        host.resizeRequests.clear();
        auto* ui = host.openUi (parentWindow->window);
        ASSERT_NE (ui, nullptr);
        ASSERT_NE (host.widget, nullptr);
        auto* editor = findEditor();
        ASSERT_NE (editor, nullptr);
        EXPECT_TRUE (editor->isShowing());
        EXPECT_EQ (sizeOf (host.widget), std::make_pair (275, 600));

        // The host's idle calls run JUCE's timers: the knob follows a value the host set on its port.
        const auto mix = 0.08f * (float) (cycle + 1);
        host.controls[mixPort] = mix;
        host.run();
        auto* knob = findKnob (*editor, "Mix");
        ASSERT_NE (knob, nullptr);

        // Two seconds at most: a busy machine may hold the first timer tick back.
        for (int wait = 0; wait < 100 && std::abs (knob->getValue() - mix / 2.0f) > 1.0e-6; ++wait)
            idleFor (host, ui, 20);

        EXPECT_NEAR (knob->getValue(), mix / 2.0f, 1.0e-6);

        // The scale menu's choice reaches the host's resize function.
        editor->setWindowScale (150);
        ASSERT_EQ (host.resizeRequests.size(), 1u);
        EXPECT_EQ (host.resizeRequests[0], std::make_pair (412, 900));
        const auto* resize = static_cast<const LV2UI_Resize*> (host.ui->extension_data (LV2_UI__resize));
        ASSERT_NE (resize, nullptr);
        EXPECT_EQ (resize->ui_resize (ui, 412, 900), 0);
        EXPECT_NE (resize->ui_resize (ui, 500, 900), 0);
        editor->setWindowScale (100);

        idleFor (host, ui, 5);
        host.ui->cleanup (ui);
        EXPECT_EQ (findEditor(), nullptr);
    }

    // The host's own connection and window outlive the plug-in's.
    XWindowAttributes attributes;
    EXPECT_NE (XGetWindowAttributes (parentWindow->display, parentWindow->window, &attributes), 0);
}

TEST_F (Lv2WindowTest, AKnobMovedInTheWindowReachesTheHostsWriteFunction)
{
    Lv2WindowHost host;
    auto* ui = host.openUi (parentWindow->window);
    ASSERT_NE (ui, nullptr);
    auto& mix = mixOfTheWindow();

    // What a knob drag does: the port's real value (Mix 0 to 2), inside the host's touch.
    mix.beginChangeGesture();
    mix.setValueNotifyingHost (0.3f);
    mix.endChangeGesture();

    ASSERT_EQ (host.written.size(), 1u);
    EXPECT_EQ (host.written[0].first, mixPort);
    EXPECT_NEAR (host.written[0].second, 0.6f, 1.0e-6f);
    const std::vector<std::pair<uint32_t, bool>> touches { { mixPort, true }, { mixPort, false } };
    EXPECT_EQ (host.touches, touches);
    host.ui->cleanup (ui);
}

TEST_F (Lv2WindowTest, TheLastChangeWinsWhicheverWayItCame)
{
    Lv2WindowHost host;
    auto* ui = host.openUi (parentWindow->window);
    ASSERT_NE (ui, nullptr);
    auto& mix = mixOfTheWindow();

    host.controls[mixPort] = 1.5f;
    host.run();
    EXPECT_NEAR (mix.getValue(), 0.75f, 1.0e-6f) << "the port";

    // A host that does not copy the written value into its port keeps the window's.
    mix.setValueNotifyingHost (0.3f);
    host.run();
    EXPECT_NEAR (mix.getValue(), 0.3f, 1.0e-6f) << "the window";

    host.controls[mixPort] = 0.2f;
    host.run();
    EXPECT_NEAR (mix.getValue(), 0.1f, 1.0e-6f) << "the port again";
    host.ui->cleanup (ui);
}

TEST_F (Lv2WindowTest, TakesTheHostsScaleFactor)
{
    Lv2WindowHost host;
    auto* ui = host.openUi (parentWindow->window, 2.0f);
    ASSERT_NE (ui, nullptr);
    idleFor (host, ui, 20);
    EXPECT_EQ (sizeOf (host.widget), std::make_pair (550, 1200));
    host.ui->cleanup (ui);
}

TEST_F (Lv2WindowTest, WithoutInstanceAccessTheHostKeepsItsOwnControls)
{
    Lv2WindowHost host;
    const LV2_Feature parent { LV2_UI__parent, reinterpret_cast<void*> (parentWindow->window) };
    const LV2_Feature* features[] { &parent, nullptr };
    LV2UI_Widget widget = nullptr;
    EXPECT_EQ (host.ui->instantiate (
                   host.ui, host.plugin->URI, "", [] (LV2UI_Controller, uint32_t, uint32_t, uint32_t, const void*) {}, &host, &widget, features),
               nullptr);
}
} // namespace
