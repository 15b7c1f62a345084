#include "BinaryData.h"
#include "DecodedPictures.h"
#include "FilmstripKnob.h"
#include "ImageMatching.h"
#include "Switch.h"
#include "VU.h"

#include <gtest/gtest.h>

namespace
{
juce::Image strip (const char* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}

/** Which frame of the strip a slider of the editor's settings shows at the given value. */
std::vector<int> framesShown (juce::LookAndFeel& look, const juce::Image& frames, int frameHeight, double minimum, double maximum, double value)
{
    juce::Slider slider;
    // The range comes before the value, because setValue limits the value to the range and snaps
    // it to 0.001.
    slider.setRange (minimum, maximum, 0.001);
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    slider.setLookAndFeel (&look);
    // The size has to be that of one frame, or matchingFrames returns an empty list.
    slider.setSize (frames.getWidth(), frameHeight);
    slider.setValue (value, juce::dontSendNotification);
    const auto shown = zp44test::matchingFrames (slider.createComponentSnapshot (slider.getLocalBounds()), frames, frameHeight);
    // The look belongs to the caller, and JUCE expects components to let go of a look before it is
    // destroyed.
    slider.setLookAndFeel (nullptr);
    return shown;
}

struct Knob
{
    const char* name;
    std::function<std::unique_ptr<juce::LookAndFeel>()> make;
    juce::Image frames;
    int frameHeight;
};
} // namespace

TEST (KnobLook, DrawsTheFrameNearestToTheProportionOfTravel)
{
    const zp44test::DecodedPictures pictures (false);
    const Knob knobs[] = {
        { "Amount", []
          { return std::make_unique<Amount>(); },
          strip (BinaryData::amount_png, BinaryData::amount_pngSize),
          146 },
        { "LP", []
          { return std::make_unique<LP>(); },
          strip (BinaryData::lp_png, BinaryData::lp_pngSize),
          77 },
        { "Mix", []
          { return std::make_unique<Mix>(); },
          strip (BinaryData::mix_png, BinaryData::mix_pngSize),
          77 },
    };
    // The last frame is 127, so 0.003 gives 0.381 and rounds to 0, 0.004 gives 0.508 and rounds to
    // 1, and 0.5 gives 63.5 and rounds up to 64.
    const std::pair<double, int> cases[] = { { 0.0, 0 }, { 0.003, 0 }, { 0.004, 1 }, { 0.5, 64 }, { 1.0, 127 } };

    for (const auto& knob : knobs)
    {
        const auto look = knob.make();

        for (const auto& [value, frame] : cases)
            EXPECT_EQ (framesShown (*look, knob.frames, knob.frameHeight, 0.0, 1.0, value), std::vector<int> { frame }) << knob.name << " at " << value;
    }
}

TEST (MeterLook, DrawsTheFrameWhoseReadingIsNearest)
{
    const zp44test::DecodedPictures pictures (false);
    VU look;
    const auto frames = strip (BinaryData::vu_png, BinaryData::vu_pngSize);
    const auto nan = std::numeric_limits<double>::quiet_NaN();

    // -19.75 lies exactly halfway between frames 8 (-20) and 9 (-19.5) and takes the lower one;
    // readings outside the slider's -25...5 are limited by the slider, a NaN shows the rest position.
    const std::pair<double, int> cases[] = { { -100.0, 0 }, { -25.0, 0 }, { -19.75, 8 }, { -19.74, 9 }, { 0.0, 93 }, { 5.0, 127 }, { 8.0, 127 }, { nan, 0 } };

    // The meter's frames are not evenly spaced in dB: even steps over -25...5 would show 0 dB at
    // frame 106, not 93.
    for (const auto& [level, frame] : cases)
        EXPECT_EQ (framesShown (look, frames, 78, -25.0, 5.0, level), std::vector<int> { frame }) << "at " << level << " dB";
}

TEST (SwitchLook, ShowsTheLeverOfTheToggleStateWhateverTheMouseDoes)
{
    const zp44test::DecodedPictures pictures (false);
    Switch look;
    const auto frames = strip (BinaryData::switch_png, BinaryData::switch_pngSize);
    juce::ToggleButton button ("Switch");
    button.setLookAndFeel (&look);
    button.setSize (71, 46);

    for (const auto on : { false, true })
    {
        button.setToggleState (on, juce::dontSendNotification);
        const auto shown = button.createComponentSnapshot (button.getLocalBounds());
        EXPECT_EQ (zp44test::matchingFrames (shown, frames, 46), std::vector<int> { on ? 1 : 0 });

        // The three mouse states besides the resting one, which the snapshot above covers. They
        // are passed straight to the look, so no real mouse is needed.
        for (const auto& [over, down] : { std::pair { true, false }, std::pair { true, true }, std::pair { false, true } })
        {
            // The picture starts cleared, so pixels the look leaves alone stay transparent.
            juce::Image pressed (juce::Image::ARGB, 71, 46, true);
            juce::Graphics g (pressed);
            look.drawToggleButton (g, button, over, down);
            EXPECT_TRUE (zp44test::samePixels (pressed, shown)) << "on " << on << ", over " << over << ", down " << down;
        }
    }

    button.setLookAndFeel (nullptr);
}
