#include "BatchRun.h"

#include "InterruptSignal.h"
#include "ProgressBar.h"

#include <sndfile.h>

#include <condition_variable>
#include <iostream>
#include <mutex>
#include <thread>

namespace
{
juce::File resolve (const juce::String& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (path);
}

void addFolder (const juce::File& folder, const juce::File& outputFolder, std::vector<RenderJob::Target>& targets, juce::StringArray& refused)
{
    auto children = folder.findChildFiles (juce::File::findFiles, false);
    children.sort();
    const auto before = targets.size();

    for (const auto& child : children)
        if (FileFormat::forName (child).has_value())
            targets.push_back ({ child.getFullPathName(), outputFolder.getChildFile (child.getFileName()).getFullPathName() });

    if (targets.size() == before)
        refused.add (folder.getFullPathName() + " holds no audio files (" + FileFormat::knownExtensions() + ")");
}

// The seconds of audio an input holds as its header says, for the overall progress before its
// render starts; -1 for a pipe, 0 for a file that cannot be read (it fails at once).
double estimateSeconds (const juce::String& input)
{
    // A pipe's header is read once, by its render.
    if (input == "-" || AudioFiles::isPipe (resolve (input)))
        return -1.0;

    SF_INFO info {};
    auto* opened = sf_open (resolve (input).getFullPathName().toRawUTF8(), SFM_READ, &info);

    if (opened == nullptr)
        return 0.0;

    sf_close (opened);
    return info.samplerate > 0 ? (double) info.frames / info.samplerate : 0.0;
}
} // namespace

/** Writes the lines of the jobs as they finish, one at a time, around the progress bar. */
class BatchRun::Printer final
{
public:
    Printer (const RenderSettings& settingsToUse, bool audioOnStandardOutput)
        : settings (settingsToUse)
        , lines (audioOnStandardOutput ? std::cerr : std::cout)
        , bar (stderr, ! settings.quiet && ! settings.json)
    {
    }

    void print (const RenderJob::Outcome& outcome)
    {
        const std::scoped_lock lock (mutex);
        bar.clear();

        if (settings.json)
        {
            lines << juce::JSON::toString (outcome.report, true) << std::endl;
            return;
        }

        for (const auto& warning : outcome.warnings)
            std::cerr << "zp44-render: warning: " << warning << std::endl;

        if (outcome.status != RenderJob::Status::done)
            std::cerr << "zp44-render: " << outcome.message << std::endl;
        else if (! settings.quiet)
            lines << outcome.message << std::endl;
    }

    void refuse (const juce::String& message)
    {
        const std::scoped_lock lock (mutex);
        bar.clear();
        std::cerr << "zp44-render: " << message << std::endl;
    }

    void total (const juce::String& line)
    {
        const std::scoped_lock lock (mutex);
        bar.clear();

        if (! settings.quiet && ! settings.json)
            lines << line << std::endl;
    }

    void showProgress (double done, double total, double elapsed, const juce::String& label)
    {
        const std::scoped_lock lock (mutex);
        bar.update (done, total, elapsed, label);
    }

private:
    const RenderSettings& settings;
    std::ostream& lines;
    ProgressBar bar;
    std::mutex mutex;
};

std::vector<RenderJob::Target> BatchRun::listTargets (const RenderSettings& settings, juce::StringArray& refused)
{
    std::vector<RenderJob::Target> targets;

    if (settings.outputFolder.isEmpty())
    {
        targets.push_back ({ settings.inputs[0], settings.output });
        return targets;
    }

    const auto outputFolder = resolve (settings.outputFolder);

    for (const auto& input : settings.inputs)
    {
        const auto file = resolve (input);

        if (file.isDirectory())
            addFolder (file, outputFolder, targets, refused);
        else
            targets.push_back ({ file.getFullPathName(), outputFolder.getChildFile (file.getFileName()).getFullPathName() });
    }

    // Two inputs of one name would write the same output.
    std::vector<RenderJob::Target> distinct;
    juce::StringArray outputs;

    for (const auto& target : targets)
    {
        if (outputs.contains (target.output))
            refused.add (target.input + " has the same name as another input; it would overwrite that one's output " + target.output);
        else
            distinct.push_back (target);

        outputs.add (target.output);
    }

    return distinct;
}

int BatchRun::run (const RenderSettings& settings)
{
    juce::StringArray refused;
    const auto targets = listTargets (settings, refused);
    const auto toPipe = std::any_of (targets.begin(), targets.end(), [] (const RenderJob::Target& target)
                                     { return target.output == "-"; });
    Printer printer (settings, toPipe);
    std::vector<RenderJob::Status> statuses ((size_t) refused.size(), RenderJob::Status::failed);

    for (const auto& reason : refused)
        printer.refuse (reason);

    if (settings.outputFolder.isNotEmpty() && ! targets.empty())
    {
        if (const auto created = resolve (settings.outputFolder).createDirectory(); created.failed())
        {
            printer.refuse ("cannot create the output folder " + resolve (settings.outputFolder).getFullPathName() + ": " + created.getErrorMessage());
            return 1;
        }
    }

    const InterruptSignal interrupt;
    const auto started = juce::Time::getMillisecondCounterHiRes();
    std::vector<Progress> progress (targets.size());

    for (size_t i = 0; i < targets.size(); ++i)
        progress[i].total = estimateSeconds (targets[i].input);
    std::atomic<size_t> next { 0 };
    std::atomic<int> finished { 0 };
    std::mutex statusMutex;
    std::condition_variable jobEnded;

    const auto work = [&]
    {
        for (auto index = next++; index < targets.size() && ! InterruptSignal::wasRaised(); index = next++)
        {
            auto& mine = progress[index];
            const auto outcome = RenderJob::run (settings, targets[index], [&mine] (double done, double total)
                                                 {
                                                     mine.done = done;
                                                     mine.total = total; });
            printer.print (outcome);
            const std::scoped_lock lock (statusMutex);
            statuses.push_back (outcome.status);
            ++finished;
            jobEnded.notify_all();
        }
    };

    const auto cores = settings.jobs > 0 ? settings.jobs : juce::SystemStats::getNumCpus();
    std::vector<std::thread> workers;

    for (size_t i = 0; i < juce::jmin ((size_t) juce::jmax (1, cores), targets.size()); ++i)
        workers.emplace_back (work);

    while (finished < (int) targets.size() && ! (InterruptSignal::wasRaised() && next >= targets.size()))
    {
        {
            std::unique_lock lock (statusMutex);
            jobEnded.wait_for (lock, std::chrono::milliseconds (100));
        }

        auto done = 0.0, total = 0.0;

        for (const auto& job : progress)
        {
            done += job.done;
            total = total < 0.0 || job.total < 0.0 ? -1.0 : total + job.total;
        }

        const auto label = targets.size() > 1 ? juce::String (finished.load()) + " of " + juce::String ((int) targets.size()) + " files" : juce::String();
        printer.showProgress (done, total, (juce::Time::getMillisecondCounterHiRes() - started) / 1000.0, label);
    }

    for (auto& worker : workers)
        worker.join();

    if (InterruptSignal::wasRaised())
        return InterruptSignal::exitCode();

    const auto failed = std::count_if (statuses.begin(), statuses.end(), [] (RenderJob::Status status)
                                       { return status != RenderJob::Status::done; });

    if (statuses.size() > 1)
        printer.total ("rendered " + juce::String ((int) (statuses.size() - (size_t) failed)) + " of " + juce::String ((int) statuses.size()) + " files in "
                       + juce::String ((juce::Time::getMillisecondCounterHiRes() - started) / 1000.0, 1) + " s"
                       + (failed > 0 ? "; " + juce::String ((int) failed) + " failed" : juce::String()));

    return exitCodeOf (statuses);
}

int BatchRun::exitCodeOf (const std::vector<RenderJob::Status>& statuses)
{
    auto code = 0;

    for (const auto status : statuses)
        code = juce::jmax (code, RenderJob::exitCode (status));

    return code;
}
