#include "HeadlessDisplay.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

// The editor's tests need JUCE's message manager for components, timers and the image cache.
int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    ignoreXErrorsOnBareDisplays();
    juce::ScopedJuceInitialiser_GUI gui;
    return RUN_ALL_TESTS();
}
