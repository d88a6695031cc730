// The bounded hand-over between the drawing and the writer thread.
#include "app/frame_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(FrameQueue, FramesComeOutInOrderAndTheirBuffersComeBack)
{
    FrameQueue queue(2);
    std::vector<uint8_t> frame = {1};
    ASSERT_TRUE(queue.push(frame));
    EXPECT_TRUE(frame.empty()); // nothing to reuse yet
    frame = {2};
    ASSERT_TRUE(queue.push(frame));

    std::optional<std::vector<uint8_t>> first = queue.pop();
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, std::vector<uint8_t>{1});
    const uint8_t* firstBuffer = first->data();
    queue.recycle(std::move(*first));

    frame = {3};
    ASSERT_TRUE(queue.push(frame));
    EXPECT_EQ(frame.data(), firstBuffer);
    queue.endInput();
    EXPECT_EQ(queue.pop(), std::vector<uint8_t>{2});
    EXPECT_EQ(queue.pop(), std::vector<uint8_t>{3});
    EXPECT_FALSE(queue.pop());
}

// A push into a full queue returns only after a frame was taken.
TEST(FrameQueue, DrawingWaitsWhileTheQueueIsFull)
{
    FrameQueue queue(2);
    std::atomic<bool> taken = false;
    bool takenBeforeThirdPush = false;
    std::thread drawing([&] {
        for (uint8_t i = 0; i < 3; ++i) {
            std::vector<uint8_t> frame = {i};
            queue.push(frame);
        }
        takenBeforeThirdPush = taken;
        queue.endInput();
    });
    taken = true;
    std::vector<uint8_t> order;
    while (std::optional<std::vector<uint8_t>> frame = queue.pop())
        order.push_back(frame->at(0));
    drawing.join();
    EXPECT_TRUE(takenBeforeThirdPush);
    EXPECT_EQ(order, (std::vector<uint8_t>{0, 1, 2}));
}

// Once the writer refuses, a waiting push and every later one fail and nothing waits.
TEST(FrameQueue, ARefusalEndsThePushes)
{
    FrameQueue queue(1);
    std::vector<uint8_t> frame = {0};
    ASSERT_TRUE(queue.push(frame));
    bool blockedPush = true;
    std::thread drawing([&] {
        std::vector<uint8_t> next = {1};
        blockedPush = queue.push(next);
    });
    queue.refuse();
    drawing.join();
    EXPECT_FALSE(blockedPush);
    frame = {2};
    EXPECT_FALSE(queue.push(frame));
    queue.endInput();
    EXPECT_FALSE(queue.pop());
}

} // namespace
