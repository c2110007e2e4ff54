// The expected verdicts, worked out move by move from tolp-analyze's answers.
#include "support/review_checks.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "common/rules.hpp"
#include "support/analyze_run.hpp"

namespace tolp::testing {

using Kind = MoveReview::Kind;

// Runs tolp-analyze on "N TAKEN..." and reads its text: when the winning sentence appears, the
// side to move wins and the integers after it are the winning moves; otherwise the verdict stays a
// loss with no moves.
analysis::Verdict analyzed(std::int32_t n, const std::vector<std::int32_t>& taken) {
    std::vector<std::string> args{std::to_string(n)};
    for (const std::int32_t k : taken) {
        args.push_back(std::to_string(k));
    }
    const Command c = analyze(args);
    EXPECT_EQ(c.status, 0) << c.err;
    const std::string wins = "The side to move wins with best play. Winning moves:";
    analysis::Verdict verdict{false, {}};
    if (const auto at = c.out.find(wins); at != std::string::npos) {
        verdict.side_to_move_wins = true;
        std::istringstream numbers(c.out.substr(at + wins.size()));
        // Extraction stops at the first token that is not an integer, so only the numbers
        // following the sentence are collected.
        for (std::int32_t k = 0; numbers >> k;) {
            verdict.winning_moves.push_back(k);
        }
    }
    return verdict;
}

// The pile is the starting pile less every number taken; without a winning move for the side to
// move, a k that reaches the pile stays takes_last.
analysis::MoveReview expected_review(std::int32_t n, std::vector<std::int32_t> taken, std::int32_t k) {
    std::int64_t pile = starting_pile(n);
    for (const std::int32_t t : taken) {
        pile -= t;
    }
    const analysis::Verdict before = analyzed(n, taken);
    // took_last is k >= pile, so with pile 5, taking 5 or more counts as taking the last tolp
    // whatever kind follows.
    MoveReview review{Kind::takes_last, pile, PlayedMove::taking(k), k >= pile, {}};
    const bool wins = std::find(before.winning_moves.begin(), before.winning_moves.end(), k) !=
                      before.winning_moves.end();
    if (before.side_to_move_wins) {
        review.kind = wins ? Kind::keeps_win : Kind::gives_away;
        review.moves = wins ? std::vector<std::int32_t>{} : before.winning_moves;
    } else if (k < pile) {
        review.kind = Kind::already_lost;
        // `taken` is a copy, so appending k leaves the caller's list unchanged; the next
        // position's winning moves are the opponent's replies.
        taken.push_back(k);
        review.moves = analyzed(n, taken).winning_moves;
    }
    return review;
}

analysis::Review reviewed(const PlayedGame& game) {
    // Every position is solved with default options and always yields a verdict.
    return analysis::review_game(game, [](const analysis::Position& position) {
        return std::optional(analysis::solve(position, {}).verdict);
    });
}

// Walks the moves with the numbers taken so far; a move shown only as a range gets checked against
// each number it could be, then the walk stops.
void expect_agrees_with_analyze(const analysis::Review& review) {
    const PlayedGame& game = review.game;
    ASSERT_EQ(review.moves.size(), game.moves.size());
    std::vector<std::int32_t> taken;
    for (std::size_t i = 0; i < game.moves.size(); ++i) {
        const MoveReview& got = review.moves[i];
        const PlayedMove move = game.moves[i];
        if (!move.known()) {
            std::set<Kind> kinds;
            std::vector<std::int32_t> keeping;
            for (std::int32_t k = move.smallest; k <= move.largest; ++k) {
                // A number that a later known move takes cannot be this move's, so with range 2..4
                // and 3 taken later, only 2 and 4 are tried.
                const bool later = std::any_of(game.moves.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                               game.moves.end(), [k](const PlayedMove& m) {
                                                   return m.known() && m.smallest == k;
                                               });
                if (std::find(taken.begin(), taken.end(), k) == taken.end() && !later) {
                    const Kind kind = expected_review(game.n, taken, k).kind;
                    kinds.insert(kind);
                    if (kind == Kind::keeps_win) {
                        keeping.push_back(k);
                    }
                }
            }
            ASSERT_FALSE(kinds.empty());
            EXPECT_EQ(got.kind, kinds.size() == 1 ? *kinds.begin() : Kind::not_known) << "move " << i + 1;
            // When the candidates disagree, the review lists the candidates that keep the win.
            if (kinds.size() > 1) {
                EXPECT_EQ(got.moves, keeping) << "move " << i + 1;
            }
            return;  // what follows depends on the number taken
        }
        const MoveReview want = expected_review(game.n, taken, move.smallest);
        EXPECT_EQ(got.kind, want.kind) << "move " << i + 1;
        EXPECT_EQ(got.pile, want.pile) << "move " << i + 1;
        EXPECT_EQ(got.moves, want.moves) << "move " << i + 1;
        EXPECT_EQ(got.took_last, want.took_last) << "move " << i + 1;
        taken.push_back(move.smallest);
    }
}

void expect_fits_80_columns(const std::string& report) {
    std::istringstream lines(report);
    // size() counts bytes, so a multibyte character such as the ellipsis counts as more than one
    // column.
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 80u) << line;
    }
}

analysis::SolveInGame solve_all() {
    // The first argument is ignored, so every move of every game is solved.
    return [](std::int32_t, const analysis::Position& position) {
        return std::optional(analysis::solve(position, {}).verdict);
    };
}

}  // namespace tolp::testing
