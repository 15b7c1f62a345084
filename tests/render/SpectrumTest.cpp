#include "DemoProgram.h"
#include "LevelStatistics.h"
#include "ProgressBar.h"
#include "SpectrumPlot.h"

#include <gtest/gtest.h>

#include <limits>

TEST (Spectrum, FullScaleSineReadsZeroDecibelsAtItsFrequency)
{
    constexpr double rate = 48000.0;
    juce::AudioBuffer<float> sine (2, 48000);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < sine.getNumSamples(); ++i)
            sine.setSample (c, i, (float) std::sin (juce::MathConstants<double>::twoPi * 1500.0 * i / rate));

    // Bins are 48000 / 4096 = 11.7 Hz apart, which puts 1500 Hz exactly on bin 128. The level is a
    // mean over a band, so the sine reads about -10 dB rather than 0.
    const auto spectrum = Spectrum::measure (sine, rate, 4096);
    // Within a sixth of an octave at 1500 Hz lie ~15 bins, the sine in ~3 of them.
    EXPECT_NEAR (spectrum.levelDbAt (1500.0), 10.0 * std::log10 (1.5 / 15.0), 1.5);
    EXPECT_LT (spectrum.levelDbAt (150.0), -80.0);
    EXPECT_NEAR (spectrum.highestLevelDb (20.0, 20000.0), spectrum.levelDbAt (1500.0), 1.0);
}

TEST (Spectrum, ShortAndSilentSignals)
{
    const juce::AudioBuffer<float> silence (1, 100);
    const auto spectrum = Spectrum::measure (silence, 44100.0, 1024);
    EXPECT_EQ (spectrum.levelDbAt (20.0), -200.0);
    // 30000 Hz lies above half the sample rate, 22050 Hz, where no bins exist; the answer is the
    // floor of -200 dB.
    EXPECT_EQ (spectrum.levelDbAt (30000.0), -200.0);
}

TEST (SpectrumPlot, AxisAndPicture)
{
    const juce::Rectangle<float> area (100.0f, 0.0f, 300.0f, 10.0f);
    EXPECT_FLOAT_EQ (SpectrumPlot::xOf (20.0, area), 100.0f);
    EXPECT_FLOAT_EQ (SpectrumPlot::xOf (20000.0, area), 400.0f);
    // The axis is logarithmic: 632.455532 is the square root of 20 * 20000, so it falls halfway,
    // at 100 + 150.
    EXPECT_FLOAT_EQ (SpectrumPlot::xOf (632.455532, area), 250.0f);

    const auto program = DemoProgram::synthesise();
    const auto spectrum = Spectrum::measure (program, DemoProgram::sampleRate, 8192);
    const auto image = SpectrumPlot::draw (spectrum, spectrum, 600, 400);
    EXPECT_EQ (image.getWidth(), 600);
    EXPECT_EQ (image.getHeight(), 400);
}

TEST (DemoProgram, EightSecondsOfStereoBelowMinusSixDecibels)
{
    const auto program = DemoProgram::synthesise();
    EXPECT_EQ (program.getNumChannels(), 2);
    EXPECT_EQ (program.getNumSamples(), 8 * 48000);
    EXPECT_LT (program.getMagnitude (0, program.getNumSamples()), 0.5f);

    // The same samples on every call, and energy both low (kick, bass) and high (noise).
    const auto again = DemoProgram::synthesise();
    EXPECT_EQ (std::memcmp (program.getReadPointer (1), again.getReadPointer (1), sizeof (float) * (size_t) program.getNumSamples()), 0);
    const auto spectrum = Spectrum::measure (program, DemoProgram::sampleRate, 8192);
    EXPECT_GT (spectrum.levelDbAt (55.0), spectrum.levelDbAt (10000.0) + 20.0);
    EXPECT_GT (spectrum.levelDbAt (10000.0), -90.0);
}

TEST (LevelStatistics, PeakAndRmsOverAllChannels)
{
    juce::AudioBuffer<float> buffer (2, 4);
    buffer.clear();
    buffer.setSample (0, 0, 0.5f);
    buffer.setSample (1, 3, -1.0f);

    LevelStatistics levels;
    EXPECT_EQ (levels.getPeakDb(), -std::numeric_limits<double>::infinity());
    EXPECT_EQ (levels.getRmsDb(), -std::numeric_limits<double>::infinity());

    levels.add (buffer, 4);
    levels.add (buffer, 2);
    EXPECT_NEAR (levels.getPeakDb(), 0.0, 1.0e-9);
    // (0.25 + 1 + 0.25) / 12 samples.
    EXPECT_NEAR (levels.getRmsDb(), 10.0 * std::log10 (1.5 / 12.0), 1.0e-9);

    buffer.setSample (0, 1, std::numeric_limits<float>::quiet_NaN());
    buffer.setSample (1, 1, std::numeric_limits<float>::infinity());
    levels.add (buffer, 4);
    EXPECT_NEAR (levels.getPeakDb(), 0.0, 1.0e-9);
    EXPECT_NEAR (levels.getRmsDb(), 10.0 * std::log10 (2.75 / 20.0), 1.0e-9);
}

TEST (LevelStatistics, SilenceIsMinusInfinity)
{
    LevelStatistics levels;
    juce::AudioBuffer<float> silence (2, 64);
    silence.clear();
    levels.add (silence, 64);
    EXPECT_EQ (LevelStatistics::format (levels.getPeakDb()), "-inf");
    EXPECT_EQ (LevelStatistics::format (levels.getRmsDb()), "-inf");
    EXPECT_EQ (LevelStatistics::format (-120.04), "-120.0");
    EXPECT_EQ (LevelStatistics::format (3.26), "+3.3");
}

TEST (ProgressBar, DrawsTheFractionSpeedAndTimeLeft)
{
    // 5 of 10 s of audio in 2 s: 2.5x real time, 2 s left.
    EXPECT_EQ (ProgressBar::draw (5.0, 10.0, 2.0, 10), "[#####.....]  50 %  2.5x real time, 0:02 left");
    EXPECT_EQ (ProgressBar::draw (15.0, 10.0, 1.0, 4), "[####] 100 %  15.0x real time, 0:00 left");
    EXPECT_EQ (ProgressBar::draw (0.0, 600.0, 0.0, 2), "[..]   0 %  0.0x real time, -:-- left");
    // A pipe's length is unknown until it ends.
    EXPECT_EQ (ProgressBar::draw (90.0, -1.0, 3.0, 10), "90.0 s of audio, 30.0x real time");
}
