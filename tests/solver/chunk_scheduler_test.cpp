// The chunk scheduler on its own: chunks handed out in order, the lowest
// rank of the layer above that any thread still reads, a thread that has
// left holding no one back, a thread too far ahead waiting for the slowest,
// and the first failure stopping them all.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

#include "solver/blocks.hpp"
#include "solver/chunk_scheduler.hpp"

namespace tolp::testing {
namespace {

using analysis::ChunkScheduler;
using analysis::MAX_SKEW_CHUNKS;

// A call that should return: waited for, but never for ever. If it has not
// returned by then, `release` lets it go so that the test fails instead of
// hanging.
template <class Result>
bool returns(std::future<Result>& call, const std::function<void()>& release) {
    if (call.wait_for(std::chrono::seconds(10)) == std::future_status::ready) {
        return true;
    }
    release();
    return false;
}

TEST(ChunkSchedulerTest, ChunksAreHandedOutInOrderUntilTheLast) {
    ChunkScheduler schedule(3, 2);
    EXPECT_EQ(schedule.take(), 0u);
    EXPECT_EQ(schedule.take(), 1u);
    EXPECT_EQ(schedule.take(), 2u);
    EXPECT_EQ(schedule.take(), std::nullopt);
    EXPECT_EQ(schedule.take(), std::nullopt);
}

// Until a thread starts its first chunk it may read from rank 0; once it
// has left it reads nothing.
TEST(ChunkSchedulerTest, TheLayerAboveIsDeadBelowTheLowestRankAnyThreadReads) {
    ChunkScheduler schedule(100, 3);
    EXPECT_EQ(schedule.start(0, 0, 40), 0u);
    EXPECT_EQ(schedule.start(1, 1, 70), 0u);
    EXPECT_EQ(schedule.start(2, 2, 90), 40u);
    EXPECT_EQ(schedule.start(0, 3, 95), 70u);
    schedule.leave(1);
    EXPECT_EQ(schedule.start(2, 4, 99), 95u);
    schedule.leave(0);
    EXPECT_EQ(schedule.start(2, 5, 120), 120u);
}

TEST(ChunkSchedulerTest, AThreadGoesOnWhileAtMostTheSkewAheadOrAloneInTheLayer) {
    ChunkScheduler schedule(100, 2);
    schedule.start(0, 0, 0);
    auto within = std::async(std::launch::async, [&] { return schedule.start(1, MAX_SKEW_CHUNKS, 0); });
    ASSERT_TRUE(returns(within, [&] { schedule.leave(0); })) << "waited although within the skew";
    schedule.leave(0);
    auto alone = std::async(std::launch::async, [&] { return schedule.start(1, 90, 0); });
    ASSERT_TRUE(returns(alone, [&] { schedule.fail(nullptr); })) << "held back by a thread that has left";
}

TEST(ChunkSchedulerTest, AThreadFarAheadWaitsForTheSlowest) {
    ChunkScheduler schedule(100, 2);
    schedule.start(0, 0, 5);
    std::atomic<bool> slowest_moved{false};
    auto ahead = std::async(std::launch::async, [&] {
        const std::uint64_t dead_below = schedule.start(1, MAX_SKEW_CHUNKS + 1, 60);
        return std::pair(slowest_moved.load(), dead_below);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    slowest_moved = true;
    schedule.start(0, 1, 6);
    ASSERT_TRUE(returns(ahead, [&] { schedule.leave(0); }));
    const auto [waited, dead_below] = ahead.get();
    EXPECT_TRUE(waited) << "went on while more than the skew ahead";
    EXPECT_EQ(dead_below, 6u);
}

TEST(ChunkSchedulerTest, TheFirstFailureStopsEveryThreadAndIsThrown) {
    ChunkScheduler schedule(100, 2);
    EXPECT_NO_THROW(schedule.rethrow_failure());
    schedule.start(0, 0, 0);
    auto waiting = std::async(std::launch::async, [&] { return schedule.start(1, 50, 0); });
    schedule.fail(std::make_exception_ptr(std::runtime_error("first")));
    schedule.fail(std::make_exception_ptr(std::runtime_error("second")));
    ASSERT_TRUE(returns(waiting, [&] { schedule.leave(0); })) << "a failure left a thread waiting";
    EXPECT_EQ(schedule.take(), std::nullopt);
    try {
        schedule.rethrow_failure();
        ADD_FAILURE() << "no failure thrown";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "first");
    }
}

}  // namespace
}  // namespace tolp::testing
