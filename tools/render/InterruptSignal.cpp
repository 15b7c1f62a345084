#include "InterruptSignal.h"

namespace
{
// A signal handler may portably write only a type like this one.
volatile std::sig_atomic_t raised = 0;
} // namespace

InterruptSignal::InterruptSignal()
{
    raised = 0;
    struct sigaction action
    {
    };
    action.sa_handler = &InterruptSignal::handle;
    sigemptyset (&action.sa_mask);

    for (size_t i = 0; i < handled.size(); ++i)
        sigaction (handled[i], &action, &previous[i]);
}

InterruptSignal::~InterruptSignal()
{
    for (size_t i = 0; i < handled.size(); ++i)
        sigaction (handled[i], &previous[i], nullptr);
}

bool InterruptSignal::wasRaised()
{
    return raised != 0;
}

int InterruptSignal::signalNumber()
{
    return (int) raised;
}

int InterruptSignal::exitCode()
{
    return 128 + (int) raised;
}

void InterruptSignal::handle (int signalNumber)
{
    if (raised == 0)
        raised = signalNumber;
}
