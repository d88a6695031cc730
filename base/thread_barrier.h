// Where a fixed number of threads wait for each other, again and again. Built
// on a mutex and a condition variable: std::barrier waits through atomic
// waits, which hang in mingw-w64's GCC 12 library, where there is no futex
// beneath them.
#pragma once

#include <condition_variable>
#include <mutex>

class ThreadBarrier {
public:
    explicit ThreadBarrier(int threads) : parties(threads) {}

    // Returns once every thread has arrived at this round.
    void arriveAndWait()
    {
        std::unique_lock lock(mutex);
        const unsigned long round = rounds;
        if (++arrived == parties) {
            arrived = 0;
            ++rounds;
            changed.notify_all();
            return;
        }
        changed.wait(lock, [&] { return rounds != round; });
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    const int parties;
    int arrived = 0;
    unsigned long rounds = 0; // rounds completed
};
