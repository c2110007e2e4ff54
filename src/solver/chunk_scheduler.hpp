// How the threads of a sweep share out one layer: chunks of ranks taken in
// order, no thread more than MAX_SKEW_CHUNKS chunks ahead of the slowest,
// the lowest rank of the layer above that any thread may still read, and
// the first failure, which stops them all. The sweep's only atomics besides
// those of its segments.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <vector>

namespace tolp::analysis {

class ChunkScheduler {
public:
    // A layer of `chunks` chunks, swept by `threads` threads numbered from 0.
    ChunkScheduler(std::uint64_t chunks, std::size_t threads);

    // The next chunk to work on, in order; empty once every chunk is taken
    // or some thread has failed.
    std::optional<std::uint64_t> take();

    // `thread` starts on `chunk` and will read the layer above from rank
    // `reading_from` on. Waits while `chunk` is more than MAX_SKEW_CHUNKS
    // after the chunk of the slowest thread (or until a failure), then
    // returns the rank below which no thread reads the layer above any more.
    std::uint64_t start(std::size_t thread, std::uint64_t chunk, std::uint64_t reading_from);

    // `thread` has ended: it holds back no other thread and reads nothing.
    void leave(std::size_t thread);

    // Sets of the layer done so far, for the progress display.
    void count_done(std::uint64_t sets) { done_.fetch_add(sets); }
    std::uint64_t done() const { return done_.load(); }

    // Keeps the first failure of any thread and stops them all at their
    // next chunk.
    void fail(std::exception_ptr failure);

    // Throws the first failure, if there was one.
    void rethrow_failure() const;

private:
    std::uint64_t chunks_;
    std::atomic<std::uint64_t> next_chunk_{0};
    std::atomic<std::uint64_t> done_{0};
    std::atomic<bool> failed_{false};
    // Each thread's chunk, and the lowest child rank it may still read
    // (published before the chunk); the layer above is dead below the
    // smallest of them. A thread that has left stands at the end.
    std::vector<std::atomic<std::uint64_t>> working_on_;
    std::vector<std::atomic<std::uint64_t>> reading_from_;
    mutable std::mutex failure_mutex_;
    std::exception_ptr failure_;
};

}  // namespace tolp::analysis
