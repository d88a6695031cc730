// Work split between this thread and the helper kept for the whole run.
#include "base/spare_core.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Both pieces run, again and again on the same helper; or, with no spare
// core, neither, and the caller does both.
TEST(SpareCore, BothPiecesRunOnTwoThreadsOrNeitherRuns)
{
    for (int round = 0; round < 3; ++round) {
        std::thread::id otherThread, ownThread;
        const bool beside = runBeside([&] { otherThread = std::this_thread::get_id(); },
                                      [&] { ownThread = std::this_thread::get_id(); });
        ASSERT_EQ(beside, hasSpareCore());
        if (!beside) {
            EXPECT_EQ(otherThread, std::thread::id());
            EXPECT_EQ(ownThread, std::thread::id());
            continue;
        }
        EXPECT_EQ(ownThread, std::this_thread::get_id());
        EXPECT_NE(otherThread, std::thread::id());
        EXPECT_NE(otherThread, ownThread);
    }
}

// While the helper is taken, a call from inside the work runs nothing and
// says so instead of waiting for itself.
TEST(SpareCore, ACallWhileTheHelperIsTakenRunsNothing)
{
    bool innerCalled = false, innerBeside = false, innerRan = false;
    const bool outerBeside = runBeside([] {}, [&] {
        innerCalled = true;
        innerBeside = runBeside([&] { innerRan = true; }, [&] { innerRan = true; });
    });
    EXPECT_EQ(innerCalled, outerBeside);
    EXPECT_FALSE(innerBeside);
    EXPECT_FALSE(innerRan);
}

} // namespace
