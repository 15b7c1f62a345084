// The CLAP build's window as a Windows CLAP host opens it: embedded in a Win32 window of the
// host's own, sized at the scale the host gives, driven by the host's message loop. Needs a
// display (wine under Xvfb).

#include "ClapInstance.h"
#include "HostWindow.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using namespace claphost;

TEST (ClapEditor, OpensInTheHostWindowAtTheHostsScaleAndClosesLeavingNothing)
{
    ClapModule module (ZP44_CLAP_MODULE);
    ClapInstance instance (module.entry);
    const auto& gui = *instance.extension<plugin_gui_t> ("clap.gui");
    HostWindow host;
    ASSERT_NE (host.handle, nullptr) << "no window: this test needs a display (xvfb-run)";

    const char* api = nullptr;
    bool floating = true;
    ASSERT_TRUE (gui.get_preferred_api (instance.plugin, &api, &floating));
    EXPECT_STREQ (api, "win32");
    EXPECT_FALSE (floating);
    EXPECT_FALSE (gui.create (instance.plugin, "x11", false));

    // Windows hosts pass the monitor's scale, and the sizes are physical pixels.
    const double scales[] = { 1.0, 1.5, 2.0, 1.25, 1.0 };

    for (const auto scale : scales)
    {
        SCOPED_TRACE (scale);
        ASSERT_TRUE (gui.create (instance.plugin, "win32", false));
        EXPECT_FALSE (gui.set_scale (instance.plugin, 0.0));
        EXPECT_FALSE (gui.set_scale (instance.plugin, std::numeric_limits<double>::quiet_NaN()));
        ASSERT_TRUE (gui.set_scale (instance.plugin, scale));

        uint32_t width = 0, height = 0;
        ASSERT_TRUE (gui.get_size (instance.plugin, &width, &height));
        // Rounded down, as the window's own sizes are.
        EXPECT_EQ (width, (uint32_t) (275.0 * scale));
        EXPECT_EQ (height, (uint32_t) (600.0 * scale));
        EXPECT_TRUE (gui.set_size (instance.plugin, width, height));
        EXPECT_FALSE (gui.set_size (instance.plugin, width, height + 10));

        window_t parent { "win32", {} };
        parent.win32 = host.handle;
        ASSERT_TRUE (gui.set_parent (instance.plugin, &parent));
        ASSERT_TRUE (gui.show (instance.plugin));
        instance.runMainLoop (200);

        const auto children = host.children();
        ASSERT_FALSE (children.empty());
        RECT client {};
        GetClientRect (children.front(), &client);
        EXPECT_EQ (client.right - client.left, (LONG) width);
        EXPECT_EQ (client.bottom - client.top, (LONG) height);
        EXPECT_TRUE (IsWindowVisible (children.front()));
        // The scale came from the host: the window asked for no other size.
        for (const auto& [w, h] : instance.resizeRequests)
            ADD_FAILURE() << "asked for " << w << " x " << h;
        instance.resizeRequests.clear();

        ASSERT_TRUE (gui.hide (instance.plugin));
        EXPECT_FALSE (IsWindowVisible (children.front()));
        gui.destroy (instance.plugin);
        instance.runMainLoop (50);
        EXPECT_TRUE (host.children().empty());
    }
}
} // namespace
