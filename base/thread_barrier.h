// Where a fixed number of threads wait for each other, again and again. A
// short spin, then a mutex and a condition variable: std::barrier waits
// through atomic waits, which hang in mingw-w64's GCC 12 library, where there
// is no futex beneath them.
#pragma once

#include "base/brief_spin.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

class ThreadBarrier {
public:
    explicit ThreadBarrier(int threads) : parties(threads) {}

    // Returns once every thread has arrived at this round.
    void arriveAndWait()
    {
        // Read before arriving: the round cannot end before this thread arrives.
        const unsigned long round = rounds.load(std::memory_order_acquire);
        const auto roundEnded = [&] { return rounds.load(std::memory_order_acquire) != round; };
        if (arrived.fetch_add(1, std::memory_order_acq_rel) + 1 == parties) {
            arrived.store(0, std::memory_order_relaxed);
            {
                const std::lock_guard lock(mutex);
                rounds.fetch_add(1, std::memory_order_release);
            }
            changed.notify_all();
            return;
        }
        if (spinBriefly(roundEnded))
            return;
        std::unique_lock lock(mutex);
        changed.wait(lock, roundEnded);
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    const int parties;
    std::atomic<int> arrived = 0;
    std::atomic<unsigned long> rounds = 0; // rounds completed
};
