/*
 * Takes one render from its settings to a finished output file. Options, paths, sample rate, file
 * name and bit depth are checked first, so a request that fails those checks creates nothing on
 * disk. The render then goes into a hidden temporary, and only a complete one takes the output's
 * place. The status returned separates wrong values from file trouble and interruption, and it
 * decides the exit code.
 */
#include "RenderJob.h"

#include "InterruptSignal.h"
#include "NumberText.h"
#include "OfflineRenderer.h"
#include "ProcessorSetup.h"
#include "ProgressBar.h"
#include "RenderSummary.h"

namespace
{
RenderJob::Outcome failure (RenderJob::Status status, const juce::Result& result)
{
    return { status, result.getErrorMessage(), {} };
}

// An absolute path is kept as it is; only a relative one is joined to the working directory.
juce::File resolve (const juce::String& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}
} // namespace

RenderJob::Outcome RenderJob::run (const RenderSettings& settings)
{
    Zp44AudioProcessor processor;

    if (const auto applied = ProcessorSetup::apply (settings, processor); applied.failed())
        return failure (Status::badValue, applied);

    const auto inputFile = resolve (settings.input);
    const auto outputFile = resolve (settings.output);

    // Done before the input is opened or a writer exists, so a refused output is left untouched.
    if (const auto checked = checkOutput (inputFile, outputFile, settings.force); checked.failed())
        return failure (Status::failed, checked);

    AudioFiles files;
    std::unique_ptr<juce::AudioFormatReader> reader;

    if (const auto opened = files.openReader (inputFile, reader); opened.failed())
        return failure (Status::failed, opened);

    if (const auto checked = checkSampleRate (inputFile, reader->sampleRate); checked.failed())
        return failure (Status::failed, checked);

    // The output is written in the input's own format, which is why its file name is checked
    // against that format next.
    auto& format = files.formatOf (*reader);
    int bitsPerSample = 0;

    if (const auto named = AudioFiles::checkOutputName (outputFile, format); named.failed())
        return failure (Status::failed, named);

    // The depth comes from an option, so a refusal counts as a bad value and not as a failed job.
    if (const auto chosen = AudioFiles::chooseBits (settings.bits, *reader, format, bitsPerSample); chosen.failed())
        return failure (Status::badValue, chosen);

    auto outcome = renderInto (outputFile, { processor, *reader, format, bitsPerSample }, settings);
    // Attached whatever the render's status, so warnings about the input also reach the user after
    // a failure or an interrupt.
    outcome.warnings = files.getWarnings();
    return outcome;
}

RenderJob::Outcome RenderJob::renderInto (const juce::File& outputFile, const Source& source, const RenderSettings& settings)
{
    auto& reader = source.reader;
    // Deletes its file on leaving unless it was moved, so a failed or interrupted render leaves
    // nothing behind. Being declared before the writer, it outlives it, and the file is closed by
    // then.
    const juce::TemporaryFile temporary (outputFile, juce::TemporaryFile::useHiddenFile);
    std::unique_ptr<juce::AudioFormatWriter> writer;

    if (const auto created = AudioFiles::createWriter (source.format, temporary.getFile(), reader, source.bitsPerSample, writer); created.failed())
        return failure (Status::failed, created);

    // Stays in place until the function returns, so a signal during the final move only sets the
    // flag and does not end the process halfway.
    const InterruptSignal interrupt;
    const auto started = juce::Time::getMillisecondCounterHiRes();
    OfflineRenderer::Outcome rendered;
    {
        // The inner scope destroys the bar, and so clears its line, before any message is printed.
        // Its length test sees the input's duration without the tail.
        ProgressBar bar ((double) reader.lengthInSamples / reader.sampleRate, stderr);
        OfflineRenderer renderer (source.processor, settings.blockSize);
        rendered = renderer.render (reader, *writer, [&bar] (double fraction)
                                    {
                                        bar.update (fraction);
                                        return ! InterruptSignal::wasRaised(); });
    }

    // Deleting the writer completes the file's headers and closes it.
    writer.reset();

    if (rendered.status == OfflineRenderer::Status::stopped)
        return { Status::interrupted, "interrupted; " + outputFile.getFullPathName() + " was not written", {} };

    // After a failed write the move is not attempted, so an existing output keeps its old content.
    if (rendered.status == OfflineRenderer::Status::writeFailed || ! temporary.overwriteTargetFileWithTemporary())
        return { Status::failed, "could not write " + outputFile.getFullPathName() + " (is the disk full?)", {} };

    RenderSummary::Facts facts;
    facts.output = outputFile;
    facts.meterFollowsOutput = settings.meterFollowsOutput;
    facts.integerSamples = source.bitsPerSample != 32;
    facts.sampleRate = reader.sampleRate;
    // Includes the time to complete the file and move it, not just the processing.
    facts.elapsedSeconds = (juce::Time::getMillisecondCounterHiRes() - started) / 1000.0;
    return { Status::done, RenderSummary::describe (rendered, facts), {} };
}

int RenderJob::exitCode (Status status)
{
    switch (status)
    {
        case Status::done:
            return 0;
        case Status::badValue:
            return 2;
        case Status::failed:
            return 1;
        case Status::interrupted:
            // The shell's convention for a program ended by SIGINT, 128 + 2. SIGTERM gives the
            // same code, since both signals set one flag.
            return 130;
    }

    return 1;
}

juce::Result RenderJob::checkOutput (const juce::File& input, const juce::File& output, bool force)
{
    const auto name = output.getFullPathName();

    // Links are resolved on both sides, so an output that is a link to the input is caught too.
    // This stands before the test of force, which therefore cannot allow the input to be
    // overwritten.
    if (output.getLinkedTarget() == input.getLinkedTarget())
        return juce::Result::fail ("the output " + name + " is the input; give another output file");

    if (output.isDirectory())
        return juce::Result::fail ("the output " + name + " is a folder; give a file name");

    if (output.exists() && ! force)
        return juce::Result::fail ("the output " + name + " exists; add --force to overwrite it");

    // The folder is not created here, and the temporary file needs it because it is placed beside
    // the output.
    if (! output.getParentDirectory().isDirectory())
        return juce::Result::fail ("the output's folder " + output.getParentDirectory().getFullPathName() + " does not exist");

    return juce::Result::ok();
}

juce::Result RenderJob::checkSampleRate (const juce::File& input, double sampleRate)
{
    // Both limits are included. A rate that is not a number fails the comparisons and is refused.
    if (sampleRate >= ImpulseResponseBank::lowestSampleRate && sampleRate <= ImpulseResponseBank::highestSampleRate)
        return juce::Result::ok();

    return juce::Result::fail (input.getFullPathName() + " has a sample rate of " + NumberText::format (sampleRate) + " Hz; ZP44 runs at "
                               + NumberText::format (ImpulseResponseBank::lowestSampleRate) + " to " + NumberText::format (ImpulseResponseBank::highestSampleRate) + " Hz");
}
