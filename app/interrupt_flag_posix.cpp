/*
 * Installs a handler for both signals that does nothing but set a flag, and puts the earlier
 * handling back when the object goes.
 */
#include "app/interrupt_flag.h"

#include <csignal>

namespace {

// The language lets a signal handler write a variable of this type.
volatile std::sig_atomic_t interrupted = 0;
struct sigaction previousInterrupt {};
struct sigaction previousTerminate {};

void noteInterrupt(int)
{
    interrupted = 1;
}

} // namespace

InterruptFlag::InterruptFlag()
{
    // A signal caught by an earlier flag must not stop this job.
    interrupted = 0;
    struct sigaction action {};
    action.sa_handler = noteInterrupt;
    sigemptyset(&action.sa_mask);
    // Calls in progress go on; the job sees the flag between frames.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &previousInterrupt);
    sigaction(SIGTERM, &action, &previousTerminate);
}

InterruptFlag::~InterruptFlag()
{
    sigaction(SIGINT, &previousInterrupt, nullptr);
    sigaction(SIGTERM, &previousTerminate, nullptr);
}

bool InterruptFlag::raised() const
{
    return interrupted != 0;
}
