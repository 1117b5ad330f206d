#include "common/worker_threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace {

// The wait ends only when every job handed over has ended, those a job hands over included, and what a
// job holds has been let go of.
TEST(Worker_Threads, WaitEndsWhenEveryJobHandedOverHasEnded) {
    std::promise<void> go;
    std::shared_future<void> started = go.get_future().share();
    std::atomic<int> ended{0};
    auto held = std::make_shared<int>(7);
    std::weak_ptr<int> watch = held;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(common::Run_On_Worker([started, &ended, i, keep = i == 0 ? held : nullptr] {
            started.wait();
            if (i == 4) {
                // A job that hands over another: the wait covers it as well.
                ASSERT_TRUE(common::Run_On_Worker([&ended] { ++ended; }));
            }
            ++ended;
        }));
    }
    held.reset();
    std::atomic<bool> waited{false};
    std::thread waiter([&] {
        common::Wait_For_Workers();
        waited = true;
    });
    // Held back by the jobs' gate, the waiter cannot have returned.
    std::this_thread::yield();
    EXPECT_FALSE(waited);
    go.set_value();
    waiter.join();
    EXPECT_EQ(ended, 6);
    EXPECT_TRUE(watch.expired());
}

TEST(Worker_Threads, WaitWithNothingHandedOverReturnsAtOnce) {
    common::Wait_For_Workers();
    common::Wait_For_Workers();
}

}  // namespace
