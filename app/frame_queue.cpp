/*
 * Hands frame buffers between two threads under one mutex and one condition variable, moving them
 * instead of copying. push and pop sleep on the same variable, so changes to what they wait for
 * wake everyone and each checks its own condition again.
 */
#include "app/frame_queue.h"

#include <utility>

bool FrameQueue::push(std::vector<uint8_t>& frame)
{
    std::unique_lock<std::mutex> guard(lock);
    changed.wait(guard, [this] { return waiting.size() < capacity || refused; });
    if (refused)
        return false;
    waiting.push_back(std::move(frame));
    frame.clear();
    if (!spare.empty()) {
        frame = std::move(spare.back());
        spare.pop_back();
    }
    changed.notify_all();
    return true;
}

void FrameQueue::endInput()
{
    std::lock_guard<std::mutex> guard(lock);
    ended = true;
    changed.notify_all();
}

std::optional<std::vector<uint8_t>> FrameQueue::pop()
{
    std::unique_lock<std::mutex> guard(lock);
    changed.wait(guard, [this] { return !waiting.empty() || ended; });
    if (waiting.empty())
        return std::nullopt;
    std::vector<uint8_t> frame = std::move(waiting.front());
    waiting.pop_front();
    changed.notify_all();
    return frame;
}

void FrameQueue::recycle(std::vector<uint8_t>&& buffer)
{
    // Nobody is notified, since push uses a spare buffer if there is one but never waits for it.
    std::lock_guard<std::mutex> guard(lock);
    spare.push_back(std::move(buffer));
}

void FrameQueue::refuse()
{
    std::lock_guard<std::mutex> guard(lock);
    refused = true;
    waiting.clear();
    changed.notify_all();
}
