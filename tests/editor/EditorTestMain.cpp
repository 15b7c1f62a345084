#include "HeadlessDisplay.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

namespace
{
const char* const homeVariable = "ZP44_TEST_HOME";
}

// The editor's tests need JUCE's message manager for components, timers and the image cache.
// They run in a home folder of their own, so the settings file of the user running them (the
// remembered window scale) neither changes what they see nor is changed by them. A test that
// starts this program again as a new process hands its home folder on in ZP44_TEST_HOME.
int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);

    const auto inherited = std::getenv (homeVariable) != nullptr;
    const auto home = inherited ? juce::File (std::getenv (homeVariable))
                                : juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("zp44-editor-home", "", false);

    if (! home.createDirectory() || setenv ("HOME", home.getFullPathName().toRawUTF8(), 1) != 0 || setenv (homeVariable, home.getFullPathName().toRawUTF8(), 1) != 0)
        return 1;

    ignoreXErrorsOnBareDisplays();
    auto result = 0;

    {
        juce::ScopedJuceInitialiser_GUI gui;
        result = RUN_ALL_TESTS();
    }

    if (! inherited)
        home.deleteRecursively();

    return result;
}
