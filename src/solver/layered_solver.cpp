// The layered sweep. Its quantities, once:
//
// - A position is the numbers still untaken and its *capacity*: how many of
//   them may be taken in all without taking the last tolp (the pile less 1).
//   A set T of taken numbers is *legal* while its sum is at most the
//   capacity; T is won for the side to move when some legal T + {k} is lost.
// - The INNER (ten) smallest untaken numbers are the *inner* numbers, the
//   others the *outer* numbers. T splits into its outer part X and its inner
//   part s, a subset of the inner numbers written as a 10-bit number.
// - A *block* holds every T with the same X: bit s is 1 when X + s is won,
//   or cannot be reached. Blocks are grouped in *layers* by |X|.
// - r is what X leaves of the capacity for inner numbers: the capacity less
//   the sum of X. Below 0, X alone takes the last tolp and has no block.
// - A *cube* is four inner numbers: the 16 positions that differ only in
//   them are solved at once through a table of all 65 536 cases. A word of a
//   block (64 bits) is four cubes, one per *quarter*.
//
// The sweep runs from the largest layer down to layer 0, so that a block's
// outer moves, which lead to the layer above, are always already solved;
// its inner moves stay within the block and are solved supersets first.
// Within a layer the sets X are ranked in colex order (colex.hpp); threads
// take chunks of ranks in order, and the layer above is given back segment
// by segment once no later set can read it (segments.hpp).
#include "solver/layered_solver.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <limits>
#include <memory>

#include "common/arithmetic.hpp"
#include "solver/blocks.hpp"
#include "solver/chunk_scheduler.hpp"
#include "solver/colex.hpp"
#include "solver/segments.hpp"
#include "solver/sweep_tables.hpp"
#include "solver/threads.hpp"
#include "solver/word_solver.hpp"

namespace tolp::analysis {
namespace {

constexpr std::uint64_t AHEAD = 2;            // blocks whose children are fetched ahead of use
constexpr std::size_t CACHE_LINE_BYTES = 64;  // what one prefetch brings in
constexpr auto PROGRESS_PERIOD = std::chrono::milliseconds(100);

// The threads that share out a layer of `chunks` chunks when `threads` are
// asked for: at least one, and no more than there are chunks.
unsigned threads_for(std::uint64_t chunks, unsigned threads) {
    return static_cast<unsigned>(std::clamp<std::uint64_t>(threads, 1, chunks));
}

class Sweep {
public:
    Sweep(const Position& position, const SolveOptions& options)
        : options_(options), tables_(position),
          pool_(options.cache != nullptr ? *options.cache : segment_cache()) {}

    Solution run() {
        const auto& outer = tables_.outer;
        const std::size_t outer_count = outer.size();
        std::unique_ptr<Layer> above;
        std::vector<bool> outer_move_wins(outer_count, false);
        for (std::size_t p = outer_count + 1; p-- > 0;) {
            auto layer = std::make_unique<Layer>(pool_, binomial(outer_count, p));
            if (p == 0) {
                // The outer first moves lead to the blocks {j} of layer 1.
                for (std::size_t j = 0; j < outer_count; ++j) {
                    if (outer[j] <= tables_.capacity) {
                        outer_move_wins[j] = (above->at(j).word[0] & 1) == 0;
                    }
                }
            }
            sweep_layer(p, *layer, above.get());
            above = std::move(layer);
        }

        const Block& top = above->at(0);
        const auto bit = [&top](std::uint32_t s) {
            return ((top.word[s / BITS_PER_WORD] >> (s % BITS_PER_WORD)) & 1) != 0;
        };
        Solution solution{{bit(0), {}}, legal_sets_.load(), pool_.peak_bytes()};
        for (std::size_t i = 0; i < INNER; ++i) {
            if (tables_.inner_number[i] != 0 && tables_.inner_sum[1u << i] <= tables_.capacity &&
                !bit(1u << i)) {
                solution.verdict.winning_moves.push_back(tables_.inner_number[i]);
            }
        }
        for (std::size_t j = 0; j < outer_count; ++j) {
            if (outer_move_wins[j]) {
                solution.verdict.winning_moves.push_back(outer[j]);
            }
        }
        return solution;
    }

private:
    void sweep_layer(std::size_t p, Layer& layer, Layer* above) {
        const std::size_t outer_count = tables_.outer.size();
        const std::uint64_t sets = binomial(outer_count, p);
        const std::uint64_t chunks = ceiling_division(sets, CHUNK);
        const unsigned threads = threads_for(chunks, options_.threads);
        ChunkScheduler schedule(chunks, threads);
        const auto work = [&](std::size_t thread) {
            auto last_report = std::chrono::steady_clock::now();
            while (const auto chunk = schedule.take()) {
                const std::uint64_t begin = *chunk * CHUNK;
                const std::uint64_t end = std::min(sets, begin + CHUNK);
                const std::uint32_t mask = unrank(begin, p);
                const std::uint64_t dead_below = schedule.start(thread, *chunk,
                                                                lowest_child_rank(outer_set(mask)));
                if (above != nullptr) {
                    above->release_below_rank(dead_below);
                }
                legal_sets_.fetch_add(solve_chunk(mask, begin, end, layer, above), std::memory_order_relaxed);
                schedule.count_done(end - begin);
                if (thread == 0 && options_.on_progress) {
                    const auto now = std::chrono::steady_clock::now();
                    if (now - last_report >= PROGRESS_PERIOD) {
                        last_report = now;
                        options_.on_progress({p, outer_count, schedule.done(), sets});
                    }
                }
            }
        };
        run_on_threads(threads, options_.start_thread, schedule, work);
    }

    // Solves the blocks of ranks [begin, end) of a layer, the first of
    // which is the set `mask`. Returns their legal positions.
    std::uint64_t solve_chunk(std::uint32_t mask, std::uint64_t begin, std::uint64_t end, Layer& layer,
                              const Layer* above) {
        // Blocks are prepared AHEAD ranks before they are solved.
        std::uint64_t legal = 0;
        std::array<Pending, AHEAD + 1> blocks;
        std::uint64_t prepared = begin;  // ranks below this are prepared
        const auto prepare_next = [&] {
            prepare(mask, above, blocks[prepared % blocks.size()]);
            if (++prepared < end) {
                mask = next_in_colex(mask);
            }
        };
        while (prepared < std::min(end, begin + AHEAD)) {
            prepare_next();
        }
        for (std::uint64_t rank = begin; rank < end; ++rank) {
            if (prepared < end) {
                prepare_next();
            }
            legal += solve_block(blocks[rank % blocks.size()], rank, layer);
        }
        return legal;
    }

    // A block about to be solved: its r, and the child blocks of its outer
    // moves, whose memory is asked for early (they lie anywhere in the
    // layer above) so that it arrives while the block before is solved.
    struct Pending {
        std::int64_t r = -1;  // below 0: X alone takes the last tolp, no block
        std::size_t child_count = 0;
        std::array<const Block*, MAX_OUTER> child;
    };

    void prepare(std::uint32_t mask, const Layer* above, Pending& block) const {
        block.child_count = 0;
        block.r = tables_.r_of(mask);
        if (block.r < 0 || above == nullptr) {
            return;
        }
        const OuterSet x = outer_set(mask);
        // The terms of a child's rank: those of the elements of X below
        // index t, and those of the elements from t on, one place up.
        std::array<std::uint64_t, MAX_OUTER + 1> below;
        std::array<std::uint64_t, MAX_OUTER + 1> from;
        below[0] = 0;
        from[x.size] = 0;
        for (std::size_t t = 0; t < x.size; ++t) {
            below[t + 1] = below[t] + binomial(x.element[t], t + 1);
        }
        for (std::size_t t = x.size; t-- > 0;) {
            from[t] = from[t + 1] + binomial(x.element[t], t + 2);
        }
        std::size_t t = 0;  // elements of X below j
        const auto& outer = tables_.outer;
        for (std::size_t j = 0; j < outer.size() && outer[j] <= block.r; ++j) {
            if ((x.mask >> j) & 1) {
                ++t;
                continue;
            }
            const Block* c = &above->at(below[t] + binomial(j, t + 1) + from[t]);
            for (std::size_t line = 0; line < sizeof(Block); line += CACHE_LINE_BYTES) {
                __builtin_prefetch(reinterpret_cast<const char*>(c) + line);
            }
            block.child[block.child_count++] = c;
        }
    }

    // Solves a prepared block into `rank` of `layer`. Returns its legal
    // positions.
    std::uint64_t solve_block(const Pending& block, std::uint64_t rank, Layer& layer) {
        if (block.r < 0) {
            return 0;
        }
        const std::size_t r_index = std::min(static_cast<std::size_t>(block.r), tables_.illegal.size() - 1);

        // Outer moves: a position is won when some legal X + {j} position
        // is lost. Illegal child positions hold 1 and so never count.
        Block children;
        children.word.fill(~std::uint64_t{0});
        for (std::size_t i = 0; i < block.child_count; ++i) {
            const Block& c = *block.child[i];
            for (std::size_t w = 0; w < WORDS; ++w) {
                children.word[w] &= c.word[w];
            }
        }

        // Inner moves, supersets first: the 7th to 10th inner numbers pick
        // the word, the 5th and 6th the 16-bit quarter of it, and the first
        // four the position in the quarter. A word or quarter reads the ones
        // that hold its positions with one more inner number taken.
        const Block& illegal = tables_.illegal[r_index];
        const auto& cube = cube_solutions();
        const auto outside = [&](std::size_t w) { return ~children.word[w] | illegal.word[w]; };
        Block& won = layer.for_writing(rank);
        auto& v = won.word;
        for (std::size_t w = WORDS; w-- > 0;) {
            if (tables_.inner_sum[w * BITS_PER_WORD] > block.r) {
                v[w] = ~std::uint64_t{0};  // the word's own inner numbers already take too much
                continue;
            }
            std::uint64_t from_outside = outside(w);
            for (std::size_t bit = 1; bit < WORDS; bit <<= 1) {
                if ((w & bit) == 0) {
                    from_outside |= ~v[w | bit];
                }
            }
            v[w] = solve_word(from_outside, cube);
        }
        return tables_.legal_count[r_index];
    }

    const SolveOptions& options_;
    const SweepTables tables_;
    SegmentPool pool_;
    std::atomic<std::uint64_t> legal_sets_{0};
};

}  // namespace

unsigned threads_used(const Position& position, unsigned threads) {
    // The largest layer, of |X| = half the outer numbers, has the most chunks.
    const std::size_t outers = outer_count(position);
    return threads_for(ceiling_division(binomial(outers, outers / 2), CHUNK), threads);
}

std::uint64_t sweep_blocks(const Position& position) {
    const std::size_t outers = outer_count(position);
    constexpr std::size_t BITS = std::numeric_limits<std::uint64_t>::digits;
    return outers < BITS ? std::uint64_t{1} << outers : std::numeric_limits<std::uint64_t>::max();
}

Solution solve(const Position& position, const SolveOptions& options) {
    // On the heap: its tables take 16 KiB, too much for a small stack.
    return std::make_unique<Sweep>(position, options)->run();
}

}  // namespace tolp::analysis
