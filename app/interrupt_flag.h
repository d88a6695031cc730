// Ctrl-C (SIGINT and SIGTERM; on Windows the console's Ctrl-C, Ctrl-Break
// and close) as a flag that a long job polls, so it can stop cleanly instead
// of dying with its work half written. One flag lives at a time.
#pragma once

class InterruptFlag {
public:
    // Catches the signals while the flag lives.
    InterruptFlag();
    ~InterruptFlag();
    InterruptFlag(const InterruptFlag&) = delete;
    InterruptFlag& operator=(const InterruptFlag&) = delete;

    bool raised() const;
};
