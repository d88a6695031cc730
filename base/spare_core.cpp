#include "base/spare_core.h"

#include "base/brief_spin.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

// Starting a thread for every piece of work costs more than some pieces
// take; this one is started once and waits for the next piece.
class HelperThread {
public:
    HelperThread()
    {
        try {
            thread = std::thread(&HelperThread::serve, this);
        } catch (const std::system_error&) {
            // No thread: every caller does its own work.
        }
    }

    ~HelperThread()
    {
        if (!thread.joinable())
            return;
        {
            const std::lock_guard lock(mutex);
            stopping.store(true, std::memory_order_release);
        }
        changed.notify_all();
        thread.join();
    }

    HelperThread(const HelperThread&) = delete;
    HelperThread& operator=(const HelperThread&) = delete;

    bool run(const std::function<void()>& other, const std::function<void()>& own)
    {
        const std::unique_lock caller(busy, std::try_to_lock);
        if (!caller || !thread.joinable())
            return false;
        {
            const std::lock_guard lock(mutex);
            work.store(&other, std::memory_order_release);
        }
        changed.notify_all();
        // `other` may use what `own` works on: it is waited for even if `own` throws.
        struct WaitForHelper {
            HelperThread& helper;
            ~WaitForHelper()
            {
                const auto finished = [this] { return helper.work.load(std::memory_order_acquire) == nullptr; };
                if (spinBriefly(finished))
                    return;
                std::unique_lock lock(helper.mutex);
                helper.changed.wait(lock, finished);
            }
        } waiting{*this};
        own();
        return true;
    }

private:
    void serve()
    {
        // The next piece often follows within a fraction of a millisecond.
        const auto pieceOrStop = [this] {
            return work.load(std::memory_order_acquire) != nullptr || stopping.load(std::memory_order_acquire);
        };
        for (;;) {
            if (!spinBriefly(pieceOrStop)) {
                std::unique_lock lock(mutex);
                changed.wait(lock, pieceOrStop);
            }
            if (stopping.load(std::memory_order_acquire))
                return;
            (*work.load(std::memory_order_acquire))();
            {
                const std::lock_guard lock(mutex);
                work.store(nullptr, std::memory_order_release);
            }
            changed.notify_all();
        }
    }

    std::mutex busy;  // held by the caller whose work the helper has
    std::mutex mutex; // held while work or stopping changes, for the waits on `changed`
    std::condition_variable changed;
    std::atomic<const std::function<void()>*> work = nullptr; // the piece being run, or none
    std::atomic<bool> stopping = false;
    std::thread thread;
};

} // namespace

bool hasSpareCore()
{
    return std::thread::hardware_concurrency() > 1;
}

bool runBeside(const std::function<void()>& other, const std::function<void()>& own)
{
    if (!hasSpareCore())
        return false;
    static HelperThread helper;
    return helper.run(other, own);
}

void yieldToTheShow()
{
#ifdef __linux__
    // On Linux the nice value belongs to the thread.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 5);
#endif
}
