// The chunk scheduler's atomics: the next chunk, the threads' places, the
// skew wait and the first failure.
#include "solver/chunk_scheduler.hpp"

#include <algorithm>
#include <limits>
#include <thread>

#include "solver/blocks.hpp"

namespace tolp::analysis {
namespace {

// Where a thread that has left stands: after every chunk and every rank.
constexpr std::uint64_t END = std::numeric_limits<std::uint64_t>::max();

// Each thread's value is loaded separately, so the minimum is not one snapshot of all threads;
// with no threads it is END.
std::uint64_t smallest(const std::vector<std::atomic<std::uint64_t>>& values) {
    std::uint64_t least = END;
    for (const auto& v : values) {
        least = std::min(least, v.load());
    }
    return least;
}

}  // namespace

// Atomics cannot be copied, so the vectors are sized by count and each slot is stored separately:
// every thread starts at chunk 0, reading from rank 0.
ChunkScheduler::ChunkScheduler(std::uint64_t chunks, std::size_t threads)
    : chunks_(chunks), working_on_(threads), reading_from_(threads) {
    for (std::size_t t = 0; t < threads; ++t) {
        working_on_[t].store(0);
        reading_from_[t].store(0);
    }
}

std::optional<std::uint64_t> ChunkScheduler::take() {
    if (failed_.load(std::memory_order_relaxed)) {
        return std::nullopt;
    }
    // The counter keeps rising past chunks_ as late callers arrive, and those callers get empty.
    const std::uint64_t chunk = next_chunk_.fetch_add(1);
    return chunk < chunks_ ? std::optional(chunk) : std::nullopt;
}

std::uint64_t ChunkScheduler::start(std::size_t thread, std::uint64_t chunk, std::uint64_t reading_from) {
    reading_from_[thread].store(reading_from);
    working_on_[thread].store(chunk);
    // With the slowest thread at chunk 3, chunk 11 goes ahead and chunk 12 waits.
    while (chunk > smallest(working_on_) + MAX_SKEW_CHUNKS && !failed_.load()) {
        std::this_thread::yield();
    }
    return smallest(reading_from_);
}

void ChunkScheduler::leave(std::size_t thread) {
    // END in both slots drops this thread out of every later minimum.
    reading_from_[thread].store(END);
    working_on_[thread].store(END);
}

void ChunkScheduler::fail(std::exception_ptr failure) {
    const std::lock_guard lock(failure_mutex_);
    if (!failure_) {
        failure_ = std::move(failure);
    }
    // Set after the first failure is kept, so take() and start() stop.
    failed_.store(true);
}

void ChunkScheduler::rethrow_failure() const {
    const std::lock_guard lock(failure_mutex_);
    if (failure_) {
        std::rethrow_exception(failure_);
    }
}

}  // namespace tolp::analysis
