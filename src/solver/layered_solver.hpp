// Perfect play for games up to n = 40: a layered, bit-parallel sweep over
// every legal set of taken numbers, one bit per set.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "solver/position.hpp"
#include "solver/threads.hpp"

namespace tolp::analysis {

// The largest n whose every position the layered solver answers.
inline constexpr std::int32_t LARGEST_SOLVED_N = 40;

// Who wins `position` with best play, and how.
struct Verdict {
    bool side_to_move_wins;
    std::vector<std::int32_t> winning_moves;  // ascending
};

// Where a sweep stands, for a progress display: layers are worked from the
// largest down to 0, and `done` of `total` sets of the current layer are done.
struct Progress {
    std::size_t layer;
    std::size_t layers;
    std::uint64_t done;
    std::uint64_t total;
};

class SegmentCache;

struct SolveOptions {
    unsigned threads = 1;
    // Called now and then from the sweep's first thread.
    std::function<void(const Progress&)> on_progress;
    // Where segments come from; null for the process's own cache. Tests
    // hand in one whose allocation fails.
    SegmentCache* cache = nullptr;
    // Starts each helper thread; null for std::jthread. Tests hand in one
    // that fails.
    StartThread start_thread;
};

// The threads that solving `position` with `threads` asked for really
// uses: no more than it has work to share out.
unsigned threads_used(const Position& position, unsigned threads);

// The blocks that solving `position` works through, one for each set of its
// outer numbers: what the time it takes grows with, whatever the capacity.
std::uint64_t sweep_blocks(const Position& position);

struct Solution {
    Verdict verdict;
    std::uint64_t legal_sets;  // positions swept: sets of numbers that may be taken
    std::uint64_t peak_bytes;  // the most memory held by the sweep at once
};

// Sweeps every legal superset of the position and returns the verdict.
// Throws std::bad_alloc when memory runs out and ThreadStartFailure when a
// thread cannot be started, in whichever thread it happens; every thread
// has stopped by then.
Solution solve(const Position& position, const SolveOptions& options);

}  // namespace tolp::analysis
