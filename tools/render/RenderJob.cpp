#include "RenderJob.h"

#include "InterruptSignal.h"
#include "NumberText.h"
#include "PipeWaveWriter.h"
#include "ProcessorSetup.h"
#include "SoundFileWriter.h"

#include <cerrno>
#include <unistd.h>

namespace
{
constexpr const char* standardStream = "-";

juce::File resolve (const juce::String& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

bool isStandard (const juce::String& path)
{
    return path == standardStream;
}
} // namespace

/** The steps of one render, each of which may end it with a message. */
class RenderJob::Run final
{
public:
    Run (const RenderSettings& settingsToUse, const Target& targetToUse, const Progress& progressToUse)
        : settings (settingsToUse)
        , target (targetToUse)
        , progress (progressToUse)
    {
    }

    Outcome run()
    {
        auto outcome = prepareAndRender();
        outcome.warnings = files.getWarnings();
        outcome.warnings.addArray (notices);
        facts.status = (int) outcome.status;
        facts.message = outcome.message;
        facts.warnings = outcome.warnings;
        outcome.report = RenderSummary::report (facts);
        return outcome;
    }

private:
    Outcome prepareAndRender()
    {
        facts.input = describe (target.input, false);
        facts.output = describe (target.output, true);
        facts.settings = settings;

        if (const auto applied = ProcessorSetup::apply (settings, processor); applied.failed())
            return fail (Status::badValue, applied);

        facts.parameterValues = ProcessorSetup::currentValues (processor);

        if (const auto checked = checkOutput (target.input, target.output, settings.force); checked.failed())
            return fail (Status::failed, checked);

        if (const auto opened = openInput(); opened.failed())
            return fail (InterruptSignal::wasRaised() ? Status::interrupted : Status::failed, opened);

        FileFormat::Container container;

        if (const auto chosen = chooseContainer (target.output, container); chosen.failed())
            return fail (Status::failed, chosen);

        if (const auto checked = checkSampleRate (describe (target.input, false), reader->getSampleRate()); checked.failed())
            return fail (Status::failed, checked);

        const auto inputFormat = reader->getSampleFormat();
        SampleFormat format;

        if (const auto chosen = FileFormat::choose (container, settings.bits, inputFormat, format, notices); chosen.failed())
            return fail (Status::badValue, chosen);

        if (reader->getCodecName().isNotEmpty())
            notices.add (describe (target.input, false) + " holds " + reader->getCodecName() + " samples, decoded as 16-bit ones");

        const auto dither = settings.dither && ! format.floating && ! format.holdsExactly (inputFormat);
        facts.container = container;
        facts.format = format;
        facts.dither = dither;
        return render ({ processor, *reader, files, container, format, dither });
    }

    juce::Result openInput()
    {
        if (! isStandard (target.input))
            return files.openReader (resolve (target.input), reader);

        // --normalize reads the input twice; a pipe can be read once, so it is kept first.
        if (! settings.normalizeDbfs.has_value())
            return files.openStandardInput (reader);

        if (const auto kept = keepStandardInput(); kept.failed())
            return kept;

        return files.openReader (spool->getFile(), reader);
    }

    juce::Result keepStandardInput()
    {
        spool = std::make_unique<juce::TemporaryFile> (".wav");
        juce::FileOutputStream out (spool->getFile());
        std::array<char, 65536> chunk {};

        while (! InterruptSignal::wasRaised())
        {
            const auto got = ::read (STDIN_FILENO, chunk.data(), chunk.size());

            if (got == 0 || (got < 0 && errno != EINTR))
                break;

            if (got > 0 && ! out.write (chunk.data(), (size_t) got))
                return juce::Result::fail ("cannot keep standard input in " + spool->getFile().getFullPathName() + " for --normalize (is the disk full?)");
        }

        return InterruptSignal::wasRaised() ? juce::Result::fail ("interrupted") : juce::Result::ok();
    }

    Outcome render (const Source& source)
    {
        const auto plan = makePlan (source);

        if (! plan.has_value())
            return interrupted();

        const auto toPipe = isStandard (target.output);
        const auto outputFile = toPipe ? juce::File() : resolve (target.output);
        const auto temporary = toPipe ? nullptr : std::make_unique<juce::TemporaryFile> (outputFile, juce::TemporaryFile::useHiddenFile);
        const auto channels = source.reader.getNumChannels();
        const auto rate = source.reader.getSampleRate();
        std::unique_ptr<SampleWriter> writer;

        if (toPipe)
        {
            writer = std::make_unique<PipeWaveWriter> (STDOUT_FILENO, source.format, source.dither, rate, channels);
        }
        else
        {
            juce::String problem;
            const auto length = source.reader.getLength();
            const auto frames = length < 0 ? length : length + (plan->tail ? OfflineRenderer::tailLength (processor, rate) : 0);
            writer = SoundFileWriter::create (temporary->getFile(), { source.container, source.format, source.dither, rate, channels, frames }, source.files.getMetadata(), problem);

            if (writer == nullptr)
                return { Status::failed, problem, {}, {} };
        }

        const auto started = juce::Time::getMillisecondCounterHiRes();
        OfflineRenderer renderer (processor, settings.blockSize);
        const auto rendered = renderer.render (source.reader, writer.get(), *plan, makeProgress (rate));
        const auto finished = rendered.status == OfflineRenderer::Status::completed && writer->finish();
        facts.elapsedSeconds = (juce::Time::getMillisecondCounterHiRes() - started) / 1000.0;
        facts.rendered = rendered;
        facts.clippedSamples = writer->getClippedSamples();
        facts.sampleRate = rate;
        writer.reset();

        if (InterruptSignal::wasRaised())
            return interrupted();

        if (! finished || (temporary != nullptr && ! temporary->overwriteTargetFileWithTemporary()))
            return { Status::failed, "could not write " + describe (target.output, true) + (toPipe ? " (was the pipe closed?)" : " (is the disk full?)"), {}, {} };

        if (! toPipe)
            checkMetadata (outputFile, source.files.getMetadata());
        else if (! source.files.getMetadata().isEmpty())
            notices.add ("a pipe carries the audio only; dropped " + source.files.getMetadata().summary());

        return { Status::done, RenderSummary::describe (facts), {}, {} };
    }

    /** The gain to apply, found by a first pass when the level is to be normalised; empty when
        interrupted. */
    std::optional<OfflineRenderer::Plan> makePlan (const Source& source)
    {
        OfflineRenderer::Plan plan { settings.tail, (float) juce::Decibels::decibelsToGain (settings.gainDb, -1000.0) };
        facts.gainDb = settings.gainDb;

        if (! settings.normalizeDbfs.has_value())
            return plan;

        Zp44AudioProcessor measuring;
        ProcessorSetup::apply (settings, measuring);
        OfflineRenderer renderer (measuring, settings.blockSize);
        const auto measured = renderer.render (source.reader, nullptr, { settings.tail, 1.0f }, makeProgress (source.reader.getSampleRate()));

        if (measured.status == OfflineRenderer::Status::stopped || ! source.reader.rewind())
            return std::nullopt;

        const auto peakDb = measured.output.getPeakDb();

        if (! std::isfinite (peakDb))
        {
            notices.add ("the output is silent; --normalize leaves its level");
            facts.gainDb = 0.0;
            plan.gain = 1.0f;
            return plan;
        }

        facts.gainDb = *settings.normalizeDbfs - peakDb;
        plan.gain = (float) juce::Decibels::decibelsToGain (facts.gainDb, -1000.0);
        return plan;
    }

    OfflineRenderer::Progress makeProgress (double rate) const
    {
        return [this, rate] (juce::int64 done, juce::int64 total)
        {
            if (progress != nullptr)
                progress ((double) done / rate, total < 0 ? -1.0 : (double) total / rate);

            return ! InterruptSignal::wasRaised();
            };
    }

    void checkMetadata (const juce::File& output, const Metadata& wanted)
    {
        if (wanted.isEmpty())
            return;

        SF_INFO info {};
        auto* written = sf_open (output.getFullPathName().toRawUTF8(), SFM_READ, &info);
        const auto kept = written != nullptr ? Metadata::read (written) : Metadata();

        if (written != nullptr)
            sf_close (written);

        const auto missing = wanted.describeMissing (kept);

        if (! missing.isEmpty())
            notices.add ("a " + FileFormat::name (*facts.container) + " file cannot carry the input's " + missing.joinIntoString (", ") + "; dropped");
    }

    Outcome interrupted() const
    {
        // A pipe has taken what was written before; a file is not left behind.
        const auto what = isStandard (target.output) ? juce::String ("what went to standard output is incomplete") : describe (target.output, true) + " was not written";
        return { Status::interrupted, "interrupted; " + what, {}, {} };
    }

    static Outcome fail (Status status, const juce::Result& result)
    {
        return { status, result.getErrorMessage(), {}, {} };
    }

    const RenderSettings& settings;
    const Target& target;
    const Progress& progress;
    Zp44AudioProcessor processor;
    AudioFiles files;
    std::unique_ptr<SoundFileReader> reader;
    std::unique_ptr<juce::TemporaryFile> spool;
    juce::StringArray notices;
    RenderSummary::Facts facts;
};

RenderJob::Outcome RenderJob::run (const RenderSettings& settings, const Target& target, const Progress& progress)
{
    return Run (settings, target, progress).run();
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
            return InterruptSignal::exitCode();
    }

    return 1;
}

juce::String RenderJob::describe (const juce::String& path, bool output)
{
    if (isStandard (path))
        return output ? "standard output" : "standard input";

    return resolve (path).getFullPathName();
}

juce::Result RenderJob::checkOutput (const juce::String& inputPath, const juce::String& outputPath, bool force)
{
    if (isStandard (outputPath))
        return isatty (STDOUT_FILENO) != 0 ? juce::Result::fail ("the output '-' is standard output, which is a terminal; pipe it on (zp44-render IN - | sox -t wav - OUT)") : juce::Result::ok();

    const auto output = resolve (outputPath);
    const auto name = output.getFullPathName();

    if (! isStandard (inputPath) && output.getLinkedTarget() == resolve (inputPath).getLinkedTarget())
        return juce::Result::fail ("the output " + name + " is the input; give another output file");

    if (output.isDirectory())
        return juce::Result::fail ("the output " + name + " is a folder; give a file name, or -o FOLDER to render into it");

    if (output.exists() && ! force)
        return juce::Result::fail ("the output " + name + " exists; add --force to overwrite it");

    if (! output.getParentDirectory().isDirectory())
        return juce::Result::fail ("the output's folder " + output.getParentDirectory().getFullPathName() + " does not exist");

    return juce::Result::ok();
}

juce::Result RenderJob::chooseContainer (const juce::String& outputPath, FileFormat::Container& container)
{
    if (isStandard (outputPath))
    {
        container = FileFormat::Container::wav;
        return juce::Result::ok();
    }

    const auto output = resolve (outputPath);

    if (const auto chosen = FileFormat::forName (output))
    {
        container = *chosen;
        return juce::Result::ok();
    }

    return juce::Result::fail ("the output's extension chooses its format; give " + output.getFileName() + " one of " + FileFormat::knownExtensions());
}

juce::Result RenderJob::checkSampleRate (const juce::String& input, double sampleRate)
{
    if (sampleRate >= ImpulseResponseBank::lowestSampleRate && sampleRate <= ImpulseResponseBank::highestSampleRate)
        return juce::Result::ok();

    return juce::Result::fail (input + " has a sample rate of " + NumberText::format (sampleRate) + " Hz; ZP44 runs at "
                               + NumberText::format (ImpulseResponseBank::lowestSampleRate) + " to " + NumberText::format (ImpulseResponseBank::highestSampleRate) + " Hz");
}
