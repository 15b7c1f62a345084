#include "BinaryData.h"
#include "EditorFixture.h"
#include "ImageMatching.h"
#include "PictureFrames.h"

namespace
{
using EditorPicturesTest = EditorFixture;

// How long a window opened at 200 % in a fresh process may show stand-ins for its 2x pictures,
// and the load per core above which a machine leaves its decoding threads no core of their own.
constexpr juce::uint32 sharpWithinMs = 2000;
constexpr double overloadedPerCore = 2.0;

PictureStore& store()
{
    return *PictureStore::getInstance();
}

int decodedOnMessageThread()
{
    return store().getDecodeCounts().onMessageThread;
}

int decodedElsewhere()
{
    return store().getDecodeCounts().elsewhere;
}

Zp44AudioProcessorEditor* openEditor (Zp44AudioProcessor& processor)
{
    auto* editor = dynamic_cast<Zp44AudioProcessorEditor*> (processor.createEditor());
    zp44test::hideSplash (*editor);
    return editor;
}

/** The part of a 200 % window below every control, where it shows only the background. */
juce::Image bareStrip (juce::Component& window)
{
    return window.createComponentSnapshot ({ 0, 1040, 550, 160 }, true, 1.0f);
}

juce::Image paintWhole (juce::Component& window)
{
    return window.createComponentSnapshot (window.getLocalBounds(), true, 1.0f);
}

/** Whether a 200 % window shows the 2x background there, pixel for pixel. */
bool showsSharpPictures (juce::Component& window)
{
    const auto sharp = PictureFrames (BinaryData::background2x_frames, BinaryData::background2x_framesSize).decode (0);
    return zp44test::samePixels (bareStrip (window), sharp.getClippedImage ({ 0, 1040, 550, 160 }));
}

/** Whether the strip is drawn from a picture rather than filled with one colour while none is decoded. */
bool showsAPicture (juce::Component& window)
{
    const auto strip = bareStrip (window);
    const auto first = strip.getPixelAt (0, 0);

    for (int y = 0; y < strip.getHeight(); ++y)
        for (int x = 0; x < strip.getWidth(); ++x)
            if (strip.getPixelAt (x, y) != first)
                return true;

    return false;
}

/** The machine's load average over the last minute, per processor core. */
double loadPerCore()
{
    return juce::File ("/proc/loadavg").loadFileAsString().getDoubleValue() / juce::SystemStats::getNumCpus();
}

/** Expects the window to show its 2x pictures sharpWithinMs after since. On a machine so loaded
    that the decoding threads cannot have had a core between them, the time measures the other
    work on it: the pictures then get until decodeTimeoutMs, and the output says so. */
void expectSharpInTime (juce::Component& window, juce::uint32 since)
{
    // A paint of the whole window asks for every 2x frame it shows; waiting for the store rather
    // than painting again and again then leaves the decoder the processor.
    paintWhole (window);
    const auto elapsed = juce::jmin (juce::Time::getMillisecondCounter() - since, sharpWithinMs);
    const auto inTime = store().waitUntilHeld (true, (int) (sharpWithinMs - elapsed));

    if (! inTime && loadPerCore() > overloadedPerCore)
    {
        std::cout << "the 2x pictures took longer than " << sharpWithinMs << " ms at a load of " << loadPerCore() << " per core" << std::endl;
        store().waitUntilHeld (true, zp44test::decodeTimeoutMs);
    }
    else
    {
        EXPECT_TRUE (inTime) << "within " << sharpWithinMs << " ms";
    }

    EXPECT_TRUE (showsSharpPictures (window));
}

/** Runs one of the disabled tests below as a new process in this home folder, with the window
    scale remembered at percent, and expects it to pass. */
void runInNewProcess (const juce::String& test, int percent)
{
    UserSettings().setWindowScale (percent);
    juce::ChildProcess child;
    const auto self = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();
    ASSERT_TRUE (child.start (juce::StringArray (self, "--gtest_also_run_disabled_tests", "--gtest_filter=EditorPicturesInNewProcess.DISABLED_" + test)));
    const auto output = child.readAllProcessOutput();
    const auto late = output.fromFirstOccurrenceOf ("the 2x pictures took", true, false);

    if (late.isNotEmpty())
        std::cout << late.upToFirstOccurrenceOf ("\n", false, false) << std::endl;

    EXPECT_TRUE (output.contains ("[  PASSED  ] 1 test")) << output;
    EXPECT_EQ (child.getExitCode(), 0u) << output;
    UserSettings::getFile().deleteFile();
}

/** Counts the repaints asked of the component it is installed on, which a window on the desktop
    would then paint. */
struct RepaintCounter final : juce::CachedComponentImage
{
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { return invalidate ({}); }

    bool invalidate (const juce::Rectangle<int>&) override
    {
        ++repaints;
        return true;
    }

    void releaseResources() override {}

    int repaints = 0;
};
} // namespace

TEST_F (EditorPicturesTest, NothingIsDecodedOnTheMessageThreadAtAnyScaleFromTheMenuOrOnADenseScreen)
{
    const auto before = decodedOnMessageThread();

    // Each window opens at the scale chosen in the one before.
    for (const auto percent : { 200, 100, 150, 125, 175, 100 })
    {
        auto& window = open();
        access->chooseWindowScale (percent);
        window.createComponentSnapshot (window.getLocalBounds(), true, 1.0f);
        window.createComponentSnapshot (window.getLocalBounds(), true, 2.0f);
    }

    EXPECT_EQ (decodedOnMessageThread(), before);
    UserSettings::getFile().deleteFile();
}

TEST_F (EditorPicturesTest, AnOpenWindowPaintsAgainWhenPicturesArrive)
{
    // Alone at 200 %, the window leaves the store only the 2x pictures; the 1x ones asked for
    // below arrive while it is open, as the 2x ones arrive for a window that shows stand-ins.
    auto& window = open();
    window.setWindowScale (200);
    paintWhole (window);
    ASSERT_TRUE (store().waitUntilHeld (true, zp44test::decodeTimeoutMs));
    ASSERT_FALSE (store().holds (false));

    auto* counter = new RepaintCounter();
    access->panel().setCachedComponentImage (counter);
    const auto installed = counter->repaints;
    const zp44test::DecodedPictures normal (false);
    store().dispatchPendingMessages();
    EXPECT_GT (counter->repaints, installed);
}

TEST (EditorPictures, EditorsOfEveryInstanceShareThePicturesAndReopeningDecodesNothing)
{
    // With both resolutions asked for here too, neither is released while the windows come and go.
    const zp44test::DecodedPictures normal (false);
    const PictureDemand sharp (true);
    Zp44PluginProcessor first, second;

    const auto showBoth = [&first, &second] (int percent, bool compare)
    {
        SCOPED_TRACE (percent);
        const std::unique_ptr<Zp44AudioProcessorEditor> one (openEditor (first)), two (openEditor (second));
        one->setWindowScale (percent);
        two->setWindowScale (percent);
        const auto shownByOne = one->createComponentSnapshot (one->getLocalBounds());
        const auto shownByTwo = two->createComponentSnapshot (two->getLocalBounds());
        EXPECT_TRUE (! compare || zp44test::samePixels (shownByOne, shownByTwo));
    };

    // The first 200 % windows ask for the 2x frames their values show.
    showBoth (200, false);
    ASSERT_TRUE (store().waitUntilHeld (true, zp44test::decodeTimeoutMs));
    const auto decoded = decodedElsewhere();

    for (const auto percent : { 100, 200, 100 })
        showBoth (percent, true);

    EXPECT_EQ (decodedElsewhere(), decoded);
}

TEST (EditorPictures, OpenedAtTwoHundredPercentInAFreshProcess)
{
    runInNewProcess ("OpenedAtTwoHundredPercent", 200);
}

TEST (EditorPictures, OpenedAtOneHundredPercentInAFreshProcessThenEnlarged)
{
    runInNewProcess ("OpenedAtOneHundredPercentThenEnlarged", 100);
}

// Run only by the tests above, each in a process of its own where nothing was decoded before.
TEST (EditorPicturesInNewProcess, DISABLED_OpenedAtTwoHundredPercent)
{
    Zp44PluginProcessor processor;
    const auto opened = juce::Time::getMillisecondCounter();
    std::unique_ptr<Zp44AudioProcessorEditor> window (openEditor (processor));
    ASSERT_EQ (window->getWindowScale(), 200);
    EXPECT_EQ (decodedOnMessageThread(), 0) << "in the constructor";

    expectSharpInTime (*window, opened);
    EXPECT_EQ (decodedOnMessageThread(), 0) << "in a paint";
    EXPECT_FALSE (store().holds (false)) << "the 1x pictures are kept while only 2x ones are drawn";
    EXPECT_EQ (decodedElsewhere(), 6) << "the background and the frame each control shows, nothing more";

    // Closed and opened again, the window shows its 2x pictures at once.
    const auto decoded = decodedElsewhere();
    window = nullptr;
    window.reset (openEditor (processor));
    EXPECT_TRUE (showsSharpPictures (*window));
    EXPECT_EQ (decodedElsewhere(), decoded);
    EXPECT_EQ (decodedOnMessageThread(), 0);
}

TEST (EditorPicturesInNewProcess, DISABLED_OpenedAtOneHundredPercentThenEnlarged)
{
    Zp44PluginProcessor processor;
    const std::unique_ptr<Zp44AudioProcessorEditor> window (openEditor (processor));
    Zp44AudioProcessorEditorTestAccess access (*window);
    ASSERT_EQ (window->getWindowScale(), 100);
    ASSERT_TRUE (store().waitUntilHeld (false, zp44test::decodeTimeoutMs));
    const auto normal = window->createComponentSnapshot (window->getLocalBounds(), true, 1.0f);
    EXPECT_EQ (decodedElsewhere(), PictureStore::numPictures) << "only the 1x pictures";
    EXPECT_FALSE (store().holds (true));

    // Chosen from the menu, 200 % shows at once, the 1x pictures enlarged, until the 2x ones arrive.
    const auto chosen = juce::Time::getMillisecondCounter();
    access.chooseWindowScale (200);
    EXPECT_TRUE (showsAPicture (*window));
    expectSharpInTime (*window, chosen);
    EXPECT_EQ (decodedOnMessageThread(), 0) << "in the menu's handler or a paint";
    const auto doubled = window->createComponentSnapshot (window->getLocalBounds(), true, 1.0f);

    // A screen at 200 % paints the 100 % window with the 2x pictures, as the 200 % window does.
    access.chooseWindowScale (100);
    const auto onDenseScreen = window->createComponentSnapshot (window->getLocalBounds(), true, 2.0f);
    EXPECT_TRUE (zp44test::samePixels (onDenseScreen, doubled));

    EXPECT_EQ (normal.getBounds() * 2, doubled.getBounds());
    EXPECT_EQ (decodedOnMessageThread(), 0);
}
