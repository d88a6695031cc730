#include "base/spare_core.h"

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
            stopping = true;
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
            work = &other;
        }
        changed.notify_all();
        // `other` may use what `own` works on: it is waited for even if `own` throws.
        struct WaitForHelper {
            HelperThread& helper;
            ~WaitForHelper()
            {
                std::unique_lock lock(helper.mutex);
                helper.changed.wait(lock, [this] { return helper.work == nullptr; });
            }
        } waiting{*this};
        own();
        return true;
    }

private:
    void serve()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return work != nullptr || stopping; });
            if (stopping)
                return;
            const std::function<void()>& piece = *work;
            lock.unlock();
            piece();
            lock.lock();
            work = nullptr;
            changed.notify_all();
        }
    }

    std::mutex busy;  // held by the caller whose work the helper has
    std::mutex mutex; // guards work and stopping
    std::condition_variable changed;
    const std::function<void()>* work = nullptr; // the piece being run, or none
    bool stopping = false;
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
