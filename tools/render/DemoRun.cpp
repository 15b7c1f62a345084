#include "DemoRun.h"

#include "DemoProgram.h"
#include "SpectrumPlot.h"

namespace
{
// 32768 points at 48 kHz: 1.5 Hz bins, fine enough to draw the bass notes and the resonance
// at 68 Hz, and still 22 frames to average over the eight seconds.
constexpr int fftSize = 32768;
constexpr int plotWidth = 1200;
constexpr int plotHeight = 700;

RenderJob::Outcome failure (const juce::Result& result)
{
    return { RenderJob::Status::failed, result.getErrorMessage(), {}, {} };
}
} // namespace

RenderJob::Outcome DemoRun::run (const juce::File& directory)
{
    if (const auto created = directory.createDirectory(); created.failed())
        return failure (juce::Result::fail ("cannot create the folder " + directory.getFullPathName() + ": " + created.getErrorMessage()));

    const auto dryFile = directory.getChildFile (dryName);
    const auto processedFile = directory.getChildFile (processedName);
    const auto plotFile = directory.getChildFile (plotName);
    const auto program = DemoProgram::synthesise();

    if (const auto written = writeDry (program, dryFile); written.failed())
        return failure (written);

    RenderSettings settings;
    settings.force = true;
    const auto rendered = RenderJob::run (settings, { dryFile.getFullPathName(), processedFile.getFullPathName() }, nullptr);

    if (rendered.status != RenderJob::Status::done)
        return rendered;

    if (const auto plotted = writePlot (program, processedFile, plotFile); plotted.failed())
        return failure (plotted);

    return { RenderJob::Status::done,
             rendered.message + "\nThe demo's files:\n  " + dryFile.getFullPathName() + "        the synthesised program (kick, bass, noise), 48 kHz\n  "
                 + processedFile.getFullPathName() + "  the same through ZP44 at its default settings\n  "
                 + plotFile.getFullPathName() + "    both spectra; the processed one rises around the 68 Hz marker",
             {},
             {} };
}

juce::Result DemoRun::writeDry (const juce::AudioBuffer<float>& program, const juce::File& file)
{
    // Declared before the stream and the writer, so on an early return those close the file first
    // and the temporary is deleted afterwards.
    const juce::TemporaryFile temporary (file, juce::TemporaryFile::useHiddenFile);
    auto stream = std::make_unique<juce::FileOutputStream> (temporary.getFile());

    if (stream->failedToOpen())
        return juce::Result::fail ("cannot write " + file.getFullPathName() + ": " + stream->getStatus().getErrorMessage());

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), DemoProgram::sampleRate, (unsigned int) program.getNumChannels(), 24, {}, 0));

    if (writer == nullptr)
        return juce::Result::fail ("cannot write " + file.getFullPathName());

    // The writer owns the stream once it has been created. Releasing before the null check would
    // leak the stream on failure, and not releasing at all would delete it twice.
    stream.release();
    const auto written = writer->writeFromAudioSampleBuffer (program, 0, program.getNumSamples());
    // Destroying the writer completes the WAV header and closes the file, which has to happen
    // before the file is moved.
    writer.reset();

    if (! written || ! temporary.overwriteTargetFileWithTemporary())
        return juce::Result::fail ("cannot write " + file.getFullPathName());

    return juce::Result::ok();
}

juce::Result DemoRun::writePlot (const juce::AudioBuffer<float>& program, const juce::File& processedFile, const juce::File& file)
{
    juce::AudioBuffer<float> processed;

    if (const auto read = readWhole (processedFile, processed); read.failed())
        return read;

    // Both signals are measured with the same FFT size and rate, so their bins fall on the same
    // frequencies and the curves can be compared.
    const auto image = SpectrumPlot::draw (Spectrum::measure (program, DemoProgram::sampleRate, fftSize),
                                           Spectrum::measure (processed, DemoProgram::sampleRate, fftSize),
                                           plotWidth,
                                           plotHeight);

    const juce::TemporaryFile temporary (file, juce::TemporaryFile::useHiddenFile);
    juce::PNGImageFormat png;
    auto written = false;

    // The stream lives only inside this if, so the file is closed before it is moved over the
    // target.
    if (juce::FileOutputStream stream (temporary.getFile()); stream.openedOk())
        written = png.writeImageToStream (image, stream) && stream.getStatus().wasOk();

    if (! written || ! temporary.overwriteTargetFileWithTemporary())
        return juce::Result::fail ("cannot write " + file.getFullPathName());

    return juce::Result::ok();
}

juce::Result DemoRun::readWhole (const juce::File& file, juce::AudioBuffer<float>& samples)
{
    AudioFiles files;
    std::unique_ptr<SoundFileReader> reader;

    if (const auto opened = files.openReader (file, reader); opened.failed())
        return opened;

    samples.setSize (reader->getNumChannels(), (int) reader->getLength());
    reader->read (samples, samples.getNumSamples());
    return juce::Result::ok();
}
