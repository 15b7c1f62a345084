// The CLAP build's window, driven by the test host through the wrapper linked into this process
// (so the sanitizer builds run it too), in a real X11 window of the host's under Xvfb.

#include "ClapInstance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <thread>

// Last: it brings Xlib, whose macros (None, Bool, Status) would break the headers above.
#include "X11HostWindow.h"

// The wrapper's entry, linked in; the host reads it through its own declaration.
extern "C" const claphost::entry_t clap_entry;

namespace
{
using namespace claphost;
using namespace windowtest;

class ClapWindowTest : public ::testing::TestWithParam<EventSupport>
{
protected:
    static void SetUpTestSuite()
    {
        // The window opens at the scale the user last chose: a fresh home folder means 100 %.
        const auto home = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("zp44-clap-window-home");
        home.deleteRecursively();
        home.createDirectory();
        setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
        ASSERT_TRUE (clap_entry.init ("in process"));
        parentWindow = std::make_unique<HostWindow>();
    }

    static void TearDownTestSuite()
    {
        parentWindow.reset();
        clap_entry.deinit();
    }

    // One for the suite, as a host keeps its window while plug-in windows come and go.
    static inline std::unique_ptr<HostWindow> parentWindow;
    const HostWindow& parent = *parentWindow;
};

TEST_P (ClapWindowTest, OpensAndClosesTwentyTimesLeavingNothingBehind)
{
    ASSERT_NE (parent.display, nullptr) << "no X display";
    ClapInstance instance (clap_entry, GetParam());
    const auto& gui = *instance.extension<plugin_gui_t> ("clap.gui");

    const char* api = nullptr;
    bool floating = true;
    ASSERT_TRUE (gui.get_preferred_api (instance.plugin, &api, &floating));
    EXPECT_STREQ (api, "x11");
    EXPECT_FALSE (floating);
    EXPECT_FALSE (gui.is_api_supported (instance.plugin, "x11", true));
    EXPECT_FALSE (gui.create (instance.plugin, "wayland", false));

    for (int cycle = 0; cycle < 20; ++cycle)
    {
        SCOPED_TRACE (cycle);
        instance.resizeRequests.clear();
        ASSERT_TRUE (gui.create (instance.plugin, "x11", false));
        const window_t window { "x11", { parent.window } };
        ASSERT_TRUE (gui.set_parent (instance.plugin, &window));

        uint32_t width = 0, height = 0;
        ASSERT_TRUE (gui.get_size (instance.plugin, &width, &height));
        EXPECT_EQ (width, 275u);
        EXPECT_EQ (height, 600u);
        EXPECT_TRUE (gui.set_size (instance.plugin, width, height));
        EXPECT_FALSE (gui.set_size (instance.plugin, width + 10, height));
        EXPECT_FALSE (gui.can_resize (instance.plugin));

        ASSERT_TRUE (gui.show (instance.plugin));
        EXPECT_TRUE (GetParam().fds ? ! instance.registeredFds.empty() : ! instance.registeredTimers.empty());
        auto* editor = findEditor();
        ASSERT_NE (editor, nullptr);
        EXPECT_TRUE (editor->isShowing());

        // JUCE's timers run in the host's main loop: the knob follows a value the host set.
        const auto mix = 0.04 * (cycle + 1);
        instance.flush ({ ClapInstance::valueEvent (0, 2, mix) });
        auto* knob = findKnob (*editor, "Mix");
        ASSERT_NE (knob, nullptr);

        // Two seconds at most: a busy machine may hold the first timer tick back.
        for (int wait = 0; wait < 100 && std::abs (knob->getValue() - mix) > 1.0e-6; ++wait)
            instance.runMainLoop (20);

        EXPECT_NEAR (knob->getValue(), mix, 1.0e-6);

        // The scale menu's choice reaches the host as a resize request.
        editor->setWindowScale (150);
        ASSERT_EQ (instance.resizeRequests.size(), 1u);
        EXPECT_EQ (instance.resizeRequests[0], std::make_pair (412u, 900u));
        ASSERT_TRUE (gui.get_size (instance.plugin, &width, &height));
        EXPECT_EQ (width, 412u);

        ASSERT_TRUE (gui.hide (instance.plugin));
        EXPECT_FALSE (editor->isShowing());
        instance.runMainLoop (5);
        gui.destroy (instance.plugin);

        EXPECT_EQ (findEditor(), nullptr);
        EXPECT_TRUE (instance.registeredFds.empty());
        EXPECT_TRUE (instance.registeredTimers.empty());
    }

    // The host's own connection and window outlive the plug-in's.
    XWindowAttributes attributes;
    EXPECT_NE (XGetWindowAttributes (parent.display, parent.window, &attributes), 0);
}

TEST_P (ClapWindowTest, GesturesFromTheWindowReachTheHost)
{
    ClapInstance instance (clap_entry, GetParam());
    const auto& gui = *instance.extension<plugin_gui_t> ("clap.gui");
    ASSERT_TRUE (gui.create (instance.plugin, "x11", false));
    const window_t window { "x11", { parent.window } };
    ASSERT_TRUE (gui.set_parent (instance.plugin, &window));
    auto* editor = findEditor();
    ASSERT_NE (editor, nullptr);
    auto& mix = *editor->getAudioProcessor()->getParameters()[2];

    // What a knob drag does, and the events the host must see for it, in order.
    const auto drag = [&mix] (float value)
    {
        mix.beginChangeGesture();
        mix.setValueNotifyingHost (value);
        mix.endChangeGesture();
    };
    const auto expectDrag = [&instance] (double value)
    {
        ASSERT_EQ (instance.sent.size(), 3u);
        EXPECT_EQ (instance.sent[0].type, event_param_gesture_begin);
        EXPECT_EQ (instance.sent[1].type, event_param_value);
        EXPECT_NEAR (instance.sent[1].value, value, 1.0e-6);
        EXPECT_EQ (instance.sent[2].type, event_param_gesture_end);

        for (const auto& event : instance.sent)
            EXPECT_EQ (event.paramId, 2u);

        instance.sent.clear();
    };

    // Stopped: the plug-in asks for a flush, and the flush carries them.
    drag (0.3f);
    EXPECT_GE (instance.flushRequests, 1);
    instance.flush();
    expectDrag (0.3);

    // Processing: the next block carries them.
    ASSERT_TRUE (instance.activate (48000.0, 64));
    std::vector<float> left (64), right (64);
    float* channels[] = { left.data(), right.data() };
    drag (0.7f);
    instance.process (channels, 2, channels, 2, 64);
    expectDrag (0.7);
    instance.deactivate();
    gui.destroy (instance.plugin);
}

INSTANTIATE_TEST_SUITE_P (HostEventSupport, ClapWindowTest, ::testing::Values (EventSupport { true, true }, EventSupport { false, true }), [] (const auto& testInfo)
                          { return testInfo.param.fds ? std::string ("FileDescriptors") : std::string ("TimerOnly"); });

// A host scans hundreds of plug-ins: the entry and the factory's description start nothing of JUCE.
TEST (ClapWindow, AScanStartsNothing)
{
    ASSERT_TRUE (clap_entry.init ("in process"));
    const auto* factory = static_cast<const factory_t*> (clap_entry.get_factory ("clap.plugin-factory"));
    ASSERT_NE (factory, nullptr);
    ASSERT_EQ (factory->get_plugin_count (factory), 1u);
    EXPECT_STREQ (factory->get_plugin_descriptor (factory, 0)->name, "ZP44");
    EXPECT_EQ (juce::MessageManager::getInstanceWithoutCreating(), nullptr);
    clap_entry.deinit();
}

TEST (ClapWindow, RefusesAHostWithNeitherTimersNorDescriptors)
{
    ClapInstance instance (clap_entry, { false, false });
    EXPECT_FALSE (instance.extension<plugin_gui_t> ("clap.gui")->create (instance.plugin, "x11", false));
}

TEST (ClapWindow, RefusesWindowCallsOffTheMainThread)
{
    ClapInstance instance (clap_entry);
    const auto& gui = *instance.extension<plugin_gui_t> ("clap.gui");
    bool created = true;
    std::thread other ([&]
                       { created = gui.create (instance.plugin, "x11", false); });
    other.join();
    EXPECT_FALSE (created);
}
} // namespace
