// Renders the host tests' signal through the in-process processor for each channel
// configuration and stores the results, for test programs that host the built plug-ins.

#include "HostTestSignal.h"
#include "InProcessReference.h"

#include <iostream>

int main (int argc, char* argv[])
{
    if (argc != 2)
    {
        std::cerr << "usage: " << argv[0] << " output-folder\n";
        return 2;
    }

    const juce::File folder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));

    if (! folder.createDirectory())
        return 1;

    for (const auto& [ins, outs] : { std::pair { 1, 1 }, std::pair { 1, 2 }, std::pair { 2, 2 } })
        hosttest::writeBuffer (renderInProcess (ins, outs), folder.getChildFile ("reference-" + juce::String (ins) + "-" + juce::String (outs) + ".f32"));

    return 0;
}
