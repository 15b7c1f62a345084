// Opens and closes the plug-in's window as a VST 2.4 host on Windows does: embedded in a window
// of the host's own, driven by the host's message loop. Needs a display (wine under Xvfb).

#include "HostWindow.h"
#include "WindowsPath.h"

#include <pluginterfaces/fst/aeffectx.h>
#include <windows.h>

#include <gtest/gtest.h>

namespace
{
using PluginMain = AEffect* (*) (audioMasterCallback);

// The plug-in may call this from inside VSTPluginMain, before effect is set, so it uses nothing
// but the opcode. Every opcode except the version query gets 0.
t_fstPtrInt hostCallback (AEffect*, int opcode, int, t_fstPtrInt, void* const, float)
{
    return opcode == audioMasterVersion ? 2400 : 0;
}

class Vst2EditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body but not TearDown, which is why TearDown checks
        // both pointers for null.
        ASSERT_NE (module, nullptr) << "error " << GetLastError();
        const auto pluginMain = reinterpret_cast<PluginMain> (reinterpret_cast<void*> (GetProcAddress (module, "VSTPluginMain")));
        ASSERT_NE (pluginMain, nullptr);
        effect = pluginMain (hostCallback);
        ASSERT_NE (effect, nullptr);
        dispatch (effOpen);
    }

    void TearDown() override
    {
        // The dispatcher's code lives in the DLL, so the effect has to be closed before the
        // library is freed.
        if (effect != nullptr)
            dispatch (effClose);

        if (module != nullptr)
            FreeLibrary (module);
    }

    t_fstPtrInt dispatch (int opcode, t_fstPtrInt value = 0, void* ptr = nullptr)
    {
        return effect->dispatcher (effect, opcode, 0, value, ptr, 0.0f);
    }

    // Runs the host's message loop for a while, with the idle calls a host makes.
    void pumpMessages (DWORD milliseconds)
    {
        const auto end = GetTickCount() + milliseconds;

        while (GetTickCount() < end)
        {
            MSG message;
            // A null window takes messages for every window of this thread, so the plug-in's own
            // windows are served as well.
            while (PeekMessageW (&message, nullptr, 0, 0, PM_REMOVE))
            {
                TranslateMessage (&message);
                DispatchMessageW (&message);
            }

            dispatch (effEditIdle);
            Sleep (10);
        }
    }

    HMODULE module = LoadLibraryW (windowsPath (ZP44_VST_LIBRARY).c_str());
    AEffect* effect = nullptr;
};

// Two rounds on one effect and one host window show that the editor can be opened again after it
// was closed.
TEST_F (Vst2EditorTest, OpensInTheHostWindowAndClosesTwice)
{
    ASSERT_NE (effect->flags & effFlagsHasEditor, 0);
    HostWindow host;
    ASSERT_NE (host.handle, nullptr) << "no window: this test needs a display (xvfb-run)";

    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE (round);
        EXPECT_NE (dispatch (effEditOpen, 0, host.handle), 0);
        pumpMessages (500);

        // The plug-in hands back a pointer to a rectangle, so the host passes the address of its
        // own pointer.
        ERect* rect = nullptr;
        dispatch (effEditGetRect, 0, &rect);
        ASSERT_NE (rect, nullptr);
        const auto width = rect->right - rect->left;
        const auto height = rect->bottom - rect->top;
        EXPECT_EQ (width, 275);
        EXPECT_EQ (height, 600);

        const auto children = host.children();
        // Fatal, because front() on an empty vector is undefined.
        ASSERT_FALSE (children.empty());
        RECT client {};
        GetClientRect (children.front(), &client);
        EXPECT_EQ (client.right - client.left, width);
        EXPECT_EQ (client.bottom - client.top, height);
        EXPECT_TRUE (IsWindowVisible (children.front()));

        dispatch (effEditClose);
        // Lets any messages posted during closing be handled before the host window is checked for
        // leftovers.
        pumpMessages (100);
        EXPECT_TRUE (host.children().empty());
    }
}
} // namespace
