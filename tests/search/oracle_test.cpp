// The search against perfect play: whatever it claims decided is decided
// that way, and its first moves agree with the memo solver's.
#include <gtest/gtest.h>

#include <random>

#include "common/rules.hpp"
#include "search/evaluate_position.hpp"
#include "support/memo_solver.hpp"
#include "support/random_positions.hpp"
#include "support/search_fixture.hpp"

namespace tolp::testing {
namespace {

class OracleTest : public SearchTest {};

// Whenever the search claims a position decided, it is decided that way.
TEST_F(OracleTest, DecidedValuesOfTheSearchAreExact) {
    seconds_per_move = NO_TIME_LIMIT;
    std::mt19937 random(5);
    int decided = 0;
    for (int trial = 0; trial < 150; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        RandomPosition p = random_position(random, 2, 14, 1);
        MemoSolver solver(p.n);
        const TakenSet taken = taken_set(p.taken);
        const bool wins = solver.side_to_move_wins(taken);
        const auto winning = solver.winning_moves(taken);
        for (std::int32_t depth_limit = 0; depth_limit <= MAX_DEPTH_LIMIT; ++depth_limit) {
            start_search(p.untaken(), depth_limit);
            const std::int32_t value = evaluate_position(p.pile, 0, p.table);
            if (value != UNDECIDED) {
                ++decided;
                EXPECT_EQ(value == WIN, wins) << "depth limit " << depth_limit;
            }
        }
        auto copy = p.table;
        const Choice choice = choose(p.pile, p.n, copy);
        // A claimed win is checked by playing the chosen move: the opponent, now to move, must
        // then have no winning reply.
        if (choice.value == WIN) {
            EXPECT_FALSE(solver.side_to_move_wins(taken | bit_of(choice.takes)));
        }
        // A claimed loss holds only if perfect play finds no winning move at all from this
        // position.
        if (choice.value == LOSS) {
            EXPECT_TRUE(winning.empty());
        }
    }
    // Counted over every trial and every depth limit, so at least 500 decided values were actually
    // compared with the solver.
    EXPECT_GT(decided, 500);  // the comparison is not vacuous
}

TEST_F(OracleTest, FirstMovesAgreeWithPerfectPlay) {
    seconds_per_move = NO_TIME_LIMIT;
    for (std::int32_t n = 2; n <= 12; ++n) {
        auto taken = taken_table(n, {});
        const Choice choice = choose(starting_pile(n), n, taken);
        MemoSolver solver(n);
        // With no time limit every opening from n = 2 to 12 must be decided; the assertion stops
        // at the first undecided one rather than compare against it.
        ASSERT_NE(choice.value, UNDECIDED) << "n = " << n;
        // Taken set 0 means nothing taken yet, the opening position.
        EXPECT_EQ(choice.value == WIN, solver.side_to_move_wins(0)) << "n = " << n;
        if (choice.value == WIN) {
            EXPECT_FALSE(solver.side_to_move_wins(bit_of(choice.takes))) << "n = " << n;
        }
    }
}

}  // namespace
}  // namespace tolp::testing
