#include "BatchRun.h"
#include "CommandLine.h"
#include "DemoRun.h"
#include "ProcessorSetup.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace
{
// What the state file holds, before the options that override it.
juce::String describeState (const RenderSettings& settings)
{
    auto stateOnly = settings;
    stateOnly.parameterTexts.clear();
    stateOnly.presetName.clear();
    Zp44AudioProcessor loaded;
    ProcessorSetup::apply (stateOnly, loaded);
    return "the state file " + juce::File::getCurrentWorkingDirectory().getChildFile (settings.stateFile).getFullPathName() + " holds "
           + ProcessorSetup::describeValues (loaded);
}
} // namespace

int main (int argc, char* argv[])
{
    // The processor's parameters and JUCE's font and image code expect JUCE to be initialised;
    // nothing here opens a window or needs a display.
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;

    juce::StringArray arguments;

    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));

    const auto parsed = CommandLine::parse (arguments);
    const auto& settings = parsed.settings;

    if (settings.showHelp)
    {
        std::cout << CommandLine::usage (ProcessorSetup::describeOptions());
        return 0;
    }

    if (settings.listPresets)
    {
        std::cout << ProcessorSetup::describePresets();
        return 0;
    }

    if (settings.showVersion)
    {
        std::cout << CommandLine::version() << std::endl;
        return 0;
    }

    const auto badValue = RenderJob::exitCode (RenderJob::Status::badValue);

    if (parsed.result.failed())
    {
        std::cerr << "zp44-render: " << parsed.result.getErrorMessage() << std::endl;
        return badValue;
    }

    if (settings.demoDirectory.isNotEmpty())
    {
        const auto outcome = DemoRun::run (juce::File::getCurrentWorkingDirectory().getChildFile (settings.demoDirectory));
        (outcome.status == RenderJob::Status::done ? std::cout : std::cerr) << (outcome.status == RenderJob::Status::done ? "" : "zp44-render: ") << outcome.message << std::endl;
        return RenderJob::exitCode (outcome.status);
    }

    // A bad value is the same for every file: said once, before any is read.
    Zp44AudioProcessor processor;

    if (const auto applied = ProcessorSetup::apply (settings, processor); applied.failed())
    {
        std::cerr << "zp44-render: " << applied.getErrorMessage() << std::endl;
        return badValue;
    }

    if (settings.stateFile.isNotEmpty() && ! settings.quiet && ! settings.json)
        std::cerr << "zp44-render: " << describeState (settings) << std::endl;

    return BatchRun::run (settings);
}
