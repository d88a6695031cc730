// Ctrl-C (SIGINT) and SIGTERM as a flag that a long job polls, so it can
// stop cleanly instead of dying with its work half written.
#pragma once

#include <csignal>

class InterruptFlag {
public:
    // Catches the signals while the flag lives.
    InterruptFlag();
    ~InterruptFlag();
    InterruptFlag(const InterruptFlag&) = delete;
    InterruptFlag& operator=(const InterruptFlag&) = delete;

    bool raised() const;

private:
    struct sigaction previousInterrupt {};
    struct sigaction previousTerminate {};
};
