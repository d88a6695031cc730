// Waiting a little before sleeping. The show's two threads meet many times a
// frame, a fraction of a millisecond apart; a sleep and a wake-up through the
// kernel cost about as much as the work between two meetings.
#pragma once

#include <chrono>
#include <thread>

// Polls `done` for up to about 100 microseconds, giving the core to any other
// thread that wants it between polls; true once it held.
template <class Condition>
bool spinBriefly(const Condition& done)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(100);
    do {
        if (done())
            return true;
        std::this_thread::yield();
    } while (std::chrono::steady_clock::now() < until);
    return done();
}
