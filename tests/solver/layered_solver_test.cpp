// The layered solver against the memo solver, and its memory estimate
// against the peak it really holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "common/rules.hpp"
#include "solver/layered_solver.hpp"
#include "solver/memory_estimate.hpp"
#include "support/memo_solver.hpp"
#include "support/random_positions.hpp"

namespace tolp::testing {
namespace {

analysis::SolveOptions with_threads(unsigned threads) {
    analysis::SolveOptions options;
    options.threads = threads;
    return options;
}

// The layered solver gives the memo solver's verdict: every opening up to
// n = 22, and random positions reached by legal play, with one thread and
// with several.
TEST(LayeredSolverTest, AgreesWithTheMemoSolver) {
    const auto check = [](std::int32_t n, const std::vector<std::int32_t>& taken) {
        MemoSolver memo(n);
        const TakenSet set = taken_set(taken);
        for (const unsigned threads : {1u, 3u}) {
            SCOPED_TRACE("n = " + std::to_string(n) + ", " + std::to_string(taken.size()) + " taken, " +
                         std::to_string(threads) + " threads");
            const auto solution = analysis::solve(analysis::position_after(n, taken), with_threads(threads));
            EXPECT_EQ(solution.verdict.side_to_move_wins, memo.side_to_move_wins(set));
            EXPECT_EQ(solution.verdict.winning_moves, memo.winning_moves(set));
        }
    };
    for (std::int32_t n = 2; n <= 22; ++n) {
        check(n, {});
    }
    std::mt19937 random(40);
    for (int trial = 0; trial < 60; ++trial) {
        const RandomPosition p = random_position(random, 10, 22, 1);
        check(p.n, p.taken);
    }
}

// The estimate of memory is an upper bound of what the sweep really holds,
// and a close one: openings and mid-game positions, the untaken numbers
// sparse and dense, one thread and two.
TEST(LayeredSolverTest, MemoryEstimateBoundsThePeakClosely) {
    std::mt19937 random(36);
    int solved = 0;
    while (solved < 300) {
        const std::int32_t n = std::uniform_int_distribution<std::int32_t>(20, 36)(random);
        const double density = std::uniform_real_distribution<double>(0.0, 0.8)(random);
        std::vector<std::int32_t> order(static_cast<std::size_t>(n));
        std::iota(order.begin(), order.end(), 1);
        std::shuffle(order.begin(), order.end(), random);
        std::vector<std::int32_t> taken;
        std::int32_t pile = starting_pile(n);
        for (const std::int32_t k : order) {
            if (k < pile && std::bernoulli_distribution(density)(random)) {
                taken.push_back(k);
                pile -= k;
            }
        }
        const auto position = analysis::position_after(n, taken);
        const unsigned threads = 1 + static_cast<unsigned>(solved % 2);
        const std::uint64_t estimate = analysis::memory_needed(position, threads).resident;
        if (estimate > (std::uint64_t{24} << 20)) {
            continue;  // kept small, so that three hundred are solved in seconds
        }
        SCOPED_TRACE("n = " + std::to_string(n) + ", " + std::to_string(taken.size()) + " taken, pile " +
                     std::to_string(pile) + ", " + std::to_string(threads) + " threads");
        const std::uint64_t peak = analysis::solve(position, with_threads(threads)).peak_bytes;
        EXPECT_LE(peak, estimate);
        EXPECT_LE(static_cast<double>(estimate), 1.3 * static_cast<double>(peak));
        ++solved;
    }
}

}  // namespace
}  // namespace tolp::testing
