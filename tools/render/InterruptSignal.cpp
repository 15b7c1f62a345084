/*
 * Installs one handler for both signals that only sets a flag, cleared on construction so an
 * earlier interrupt cannot stop a new render.
 */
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
    sigaction (SIGINT, &action, &previousInterrupt);
    sigaction (SIGTERM, &action, &previousTerminate);
}

InterruptSignal::~InterruptSignal()
{
    sigaction (SIGINT, &previousInterrupt, nullptr);
    sigaction (SIGTERM, &previousTerminate, nullptr);
}

bool InterruptSignal::wasRaised()
{
    return raised != 0;
}

void InterruptSignal::handle (int)
{
    raised = 1;
}
