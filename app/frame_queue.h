// Frames on their way from the drawing thread to a writer thread: at most
// `capacity` wait, so the drawing runs that far ahead of the writer and no
// further, and the buffers the writer is done with come back to be drawn into
// again, so a frame costs no allocation once the first few are made.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

class FrameQueue {
public:
    explicit FrameQueue(size_t frames) : capacity(frames) {}

    // Drawing side: queues the frame, leaving in its place a buffer the writer
    // is done with (or an empty one); waits while `capacity` frames wait.
    // False once the writer has refused, the frame left where it was.
    bool push(std::vector<uint8_t>& frame);

    // Drawing side: no more frames come.
    void endInput();

    // Writer side: the oldest frame, waiting for one; nothing once the input
    // has ended and every frame has been taken.
    std::optional<std::vector<uint8_t>> pop();

    // Writer side: a frame's buffer, done with, for the drawing to reuse.
    void recycle(std::vector<uint8_t>&& buffer);

    // Writer side: takes no more frames; those waiting are dropped.
    void refuse();

private:
    const size_t capacity;
    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::vector<uint8_t>> waiting;
    std::vector<std::vector<uint8_t>> spare;
    bool ended = false;
    bool refused = false;
};
