/*
 * Turns the command line into help, a demo or a single render. Both kinds of job return the same
 * outcome type, so warnings, message and exit code are handled in one place. Help and the message
 * of a finished job go to standard output, the rest to standard error.
 */
#include "CommandLine.h"
#include "DemoRun.h"
#include "ProcessorSetup.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

int main (int argc, char* argv[])
{
    // The processor's parameters and JUCE's font and image code expect JUCE to be initialised;
    // nothing here opens a window or needs a display.
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;

    juce::StringArray arguments;

    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));

    const auto parsed = CommandLine::parse (arguments);

    // Tested before the parse result, so help is shown even when another argument is wrong.
    if (parsed.settings.showHelp)
    {
        // The help text reports current values as defaults, which holds because this processor is
        // new.
        Zp44AudioProcessor processor;
        std::cout << CommandLine::usage (ProcessorSetup::describeOptions (processor));
        return 0;
    }

    if (parsed.result.failed())
    {
        std::cerr << "zp44-render: " << parsed.result.getErrorMessage() << std::endl;
        return RenderJob::exitCode (RenderJob::Status::badValue);
    }

    const auto& settings = parsed.settings;
    const auto outcome = settings.demoDirectory.isNotEmpty()
                             ? DemoRun::run (juce::File::getCurrentWorkingDirectory().getChildFile (settings.demoDirectory))
                             : RenderJob::run (settings);

    for (const auto& warning : outcome.warnings)
        std::cerr << "zp44-render: warning: " << warning << std::endl;

    if (outcome.status == RenderJob::Status::done)
        std::cout << outcome.message << std::endl;
    else
        std::cerr << "zp44-render: " << outcome.message << std::endl;

    return RenderJob::exitCode (outcome.status);
}
