#include "app/interrupt_flag.h"

#include <windows.h>

#include <atomic>

namespace {

std::atomic<bool> interrupted = false;

// Runs on a thread the system starts; TRUE keeps the default handler, which
// ends the process, from running. Closing the console ends the process once
// this returns, so that case only gets the flag raised on its way out.
BOOL WINAPI noteInterrupt(DWORD)
{
    interrupted = true;
    return TRUE;
}

} // namespace

InterruptFlag::InterruptFlag()
{
    interrupted = false;
    SetConsoleCtrlHandler(noteInterrupt, TRUE);
}

InterruptFlag::~InterruptFlag()
{
    SetConsoleCtrlHandler(noteInterrupt, FALSE);
}

bool InterruptFlag::raised() const
{
    return interrupted;
}
