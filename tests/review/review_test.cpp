// Reviews of played games: verdicts checked against tolp-analyze's answer
// for each position, moves a transcript does not show, positions beyond
// the solver, the report's lines, and the review from a transcript's text
// on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <variant>

#include "common/rules.hpp"
#include "review/report.hpp"
#include "review/review.hpp"
#include "review/review_transcript.hpp"
#include "review/transcript_size.hpp"
#include "support/analyze_run.hpp"
#include "support/memory_console.hpp"
#include "support/review_checks.hpp"
#include "support/scratch_file.hpp"

namespace tolp::testing {
namespace {

using Kind = MoveReview::Kind;

// The opening table: at n = 20 the first player wins with 1 2 7 8 10 11 12
// 13 14, so a first move of 3 gives the game away, whatever follows (here
// three more moves that each give the win away again).
TEST(ReviewTest, AKnownMistakeIsTheFirstToGiveTheGameAway) {
    const Command c = analyze({"--review", "--moves", "20", "3", "1", "5", "2"});
    EXPECT_EQ(c.status, 0);
    EXPECT_EQ(c.err, "");
    EXPECT_TRUE(
        c.out.starts_with("n = 20, 100 tolps.\n\n"
                          "move  by      pile  took  verdict\n"
                          "   1  first    100     3  gives the win away (winning: 1 2 7 8 10 11 12 13 14)\n"))
        << c.out;
    EXPECT_TRUE(
        c.out.ends_with("\nThe game was given away at move 1, where the first player took 3 of 100.\n"
                        "Try it again: tolp-analyze --play 20\n"))
        << c.out;
    const analysis::Review review = reviewed(
        {20, std::nullopt, {taking(3), taking(1), taking(5), taking(2)}});
    EXPECT_EQ(review.first_mistake, 0u);
    EXPECT_EQ(review.moves[3].kind, Kind::gives_away);
    expect_agrees_with_analyze(review);
}

// The move a transcript does not show has a verdict only where every number
// it can have been agrees, and the moves after it have no known pile. At
// n = 10 after 1 and 4 the winning moves are 2 3 6 7: of 5..7 only 5 loses.
TEST(ReviewTest, AMoveNotShownHasAVerdictOnlyWhereEveryNumberAgrees) {
    const analysis::Review review = reviewed({10, false, {taking(1), taking(4), one_of(5, 7), taking(8)}});
    ASSERT_EQ(review.moves.size(), 4u);
    EXPECT_EQ(review.moves[2].kind, Kind::not_known);
    EXPECT_EQ(review.moves[2].moves, (std::vector<std::int32_t>{6, 7}));
    EXPECT_EQ(review.moves[3].pile, std::nullopt);
    expect_agrees_with_analyze(review);
    std::ostringstream out;
    analysis::print_review(review, out);
    EXPECT_NE(out.str().find("   3  you         20  5..7  not known: it keeps the win only if it was 6 7\n"
                             "   4  computer     ?     8  not known: it depends on the move before\n"),
              std::string::npos)
        << out.str();
}

// After a move not known, a move that gives the win away in every way the
// game may have gone does so at a pile not known. At n = 10 after 1 and 9
// the side to move loses: 5, 6 or 7 leave the other side a win, which
// taking 10 throws away.
TEST(ReviewTest, AMistakeAfterAMoveNotShownHasNoPile) {
    const analysis::Review review = reviewed(
        {10, std::nullopt, {taking(1), taking(9), one_of(5, 7), taking(10)}});
    expect_agrees_with_analyze(review);
    EXPECT_EQ(review.first_mistake, 3u);
    std::ostringstream out;
    analysis::print_review(review, out);
    EXPECT_TRUE(
        out.str().ends_with("   4  second     ?    10  takes the last tolp and gives the win away\n"
                            "\n"
                            "The game was given away at move 4, where the second player took 10.\n"))
        << out.str();
}

// The closing line names the command that plays the first mistake's
// position again: the game's n and the moves before it, whoever made it.
TEST(ReviewTest, TheClosingLineTriesTheFirstMistakeAgain) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"16", "6", "1", "2", "3"}, "took 2 of 57.\nTry it again: tolp-analyze --play 16 6 1\n"},
        {{"16", "3"}, "took 3 of 64.\nTry it again: tolp-analyze --play 16\n"},
        {{"10", "1", "2"}, "took 2 of 24.\nTry it again: tolp-analyze --play 10 1\n"},
    };
    for (const auto& [moves, ending] : cases) {
        std::vector<std::string> args{"--review", "--moves"};
        args.insert(args.end(), moves.begin(), moves.end());
        const Command c = analyze(args);
        EXPECT_EQ(c.status, 0) << c.err;
        EXPECT_TRUE(c.out.ends_with(ending)) << c.out;
    }
}

// Perfect play on both sides: the side to move takes its smallest winning
// move, or its smallest move when it has none; no move gives the game away.
TEST(ReviewTest, AWinnerWhoNeverLetGoIsNamed) {
    const std::pair<std::int32_t, const char*> cases[] = {
        {10,
         "No move gave the game away: the second player won from the start and never let\n"
         "the win go.\n"},
        {12,
         "No move gave the game away: the first player won from the start and never let\n"
         "the win go.\n"},
    };
    for (const auto& [n, summary] : cases) {
        std::vector<std::int32_t> taken;
        std::vector<std::string> args{"--review", "--moves", std::to_string(n)};
        for (std::int64_t pile = starting_pile(n); pile > 0;) {
            const analysis::Verdict verdict = analyzed(n, taken);
            std::int32_t k = 1;
            while (std::find(taken.begin(), taken.end(), k) != taken.end()) {
                ++k;
            }
            if (verdict.side_to_move_wins) {
                k = verdict.winning_moves.front();
            }
            taken.push_back(k);
            args.push_back(std::to_string(k));
            pile -= k;
        }
        const Command c = analyze(args);
        EXPECT_EQ(c.status, 0);
        EXPECT_TRUE(c.out.ends_with(summary)) << c.out;
        expect_fits_80_columns(c.out);
    }
}

// Above n = 40 the positions with more numbers than the solver holds, or
// that need more memory than allowed, are beyond it; the rest are reviewed.
TEST(ReviewTest, PositionsBeyondTheSolverAreMarkedAndTheRestReviewed) {
    // 60..44 bring the pile from 900 to 16; then 1..5 leave 1 and 6 takes it.
    std::vector<std::string> args{"--memory", "64M", "--review", "--moves", "60"};
    PlayedGame game{60, std::nullopt, {}};
    for (std::int32_t k = 60; k >= 44; --k) {
        game.moves.push_back(taking(k));
    }
    for (std::int32_t k = 1; k <= 6; ++k) {
        game.moves.push_back(taking(k));
    }
    for (const PlayedMove& m : game.moves) {
        args.push_back(std::to_string(m.smallest));
    }
    const analysis::Review review = reviewed(game);
    for (std::size_t i = 0; i < game.moves.size(); ++i) {
        EXPECT_EQ(review.moves[i].kind == Kind::beyond, i < 17) << "move " << i + 1;
    }
    // The rest is the game of 1..15 with 15 tolps to spare, whatever n is.
    EXPECT_EQ(review.moves.back().kind, Kind::takes_last);
    const Command c = analyze(args);
    EXPECT_EQ(c.status, 0) << c.err;
    EXPECT_NE(c.out.find("  44  beyond the solver\n"), std::string::npos) << c.out;
    EXPECT_NE(c.out.find("\n  23  first"), std::string::npos) << c.out;
    expect_fits_80_columns(c.out);
    // Its first mistake is known, but no --play takes a game of 60.
    EXPECT_TRUE(c.out.ends_with("took 1 of 16. Verdicts of moves before it are not known.\n")) << c.out;

    // A memory limit puts every position beyond the solver, without refusing.
    const Command tight = analyze({"--memory", "1K", "--review", "--moves", "8", "1", "2"});
    EXPECT_EQ(tight.status, 0) << tight.err;
    EXPECT_TRUE(
        tight.out.ends_with("No move is known to have given the game away; some verdicts are not known.\n"))
        << tight.out;
}

// A game whose known moves, largest first, take every number but `kept`
// and a few of the largest, leaving `pile` tolps; then the moves `last`.
// n is the first from `kept`'s largest up for which the numbers add up.
PlayedGame game_leaving(const std::set<std::int32_t>& kept, std::int64_t pile,
                        const std::vector<PlayedMove>& last) {
    for (std::int32_t n = *kept.rbegin() + 1;; ++n) {
        std::int64_t all = 0;  // of the numbers not kept
        for (std::int32_t k = 1; k <= n; ++k) {
            all += kept.contains(k) ? 0 : k;
        }
        // Left untaken too, to bring the pile up: numbers no smaller than it.
        std::int64_t rest = pile - starting_pile(n) + all;
        std::set<std::int32_t> left = kept;
        for (std::int32_t k = n; k >= pile && rest > 0; --k) {
            if (!kept.contains(k) && k <= rest) {
                left.insert(k);
                rest -= k;
            }
        }
        if (rest == 0) {
            PlayedGame game{n, std::nullopt, {}};
            for (std::int32_t k = n; k >= 1; --k) {
                if (!left.contains(k)) {
                    game.moves.push_back(taking(k));
                }
            }
            game.moves.insert(game.moves.end(), last.begin(), last.end());
            return game;
        }
    }
}

// The last move of the person not shown, at a pile where only three
// numbers are left untaken in its range; the computer then takes the last
// tolp. Also left: 1..31, and ten numbers from `others` on, which put the
// position before the move beyond the solver.
PlayedGame game_with_three_ways(std::int32_t others, std::int32_t pile, std::int32_t computer) {
    const std::int32_t lowest = pile - computer;  // the move and the computer's take leave no tolp
    std::set<std::int32_t> kept{computer, lowest, lowest + 1, lowest + 2};
    for (std::int32_t k = 1; k <= 31; ++k) {
        kept.insert(k);
    }
    for (std::int32_t k = others; k < others + 10; ++k) {
        kept.insert(k);
    }
    return game_leaving(kept, pile, {one_of(lowest, pile - 1), taking(computer)});
}

// A solver that says every position is lost, and counts the positions of
// 1..31 it was asked about.
struct CountingSolver {
    int asked_of_1_to_31 = 0;
    analysis::SolveStep step() {
        return [this](const analysis::Position& position) {
            asked_of_1_to_31 += position.untaken.size() == 31 && position.untaken.back() == 31;
            return std::optional(analysis::Verdict{false, {}});
        };
    }
};

// What a position is, not how the game reached it, tells positions apart:
// each number the hidden move could have been (700, 701 or 702 of 1300)
// leaves 1..31 with more tolps to spare than they add up to, the same game,
// solved once. Where they leave it with different spares (200, 201 or 202 of
// 300, leaving 99, 98 or 97 to spare), solving each would
// cost more than the game's own positions: the move's range is given
// without a verdict, and nothing is solved.
TEST(ReviewTest, NumbersAMoveNotShownCouldHaveBeenAreSolvedOnceOrNotAtAll) {
    CountingSolver alike;
    const PlayedGame spare = game_with_three_ways(650, 1300, 600);
    const analysis::Review solved = analysis::review_game(spare, alike.step());
    EXPECT_EQ(alike.asked_of_1_to_31, 1);
    EXPECT_EQ(solved.moves.end()[-2].kind, Kind::beyond);
    EXPECT_EQ(solved.moves.back().kind, Kind::takes_last);

    CountingSolver differing;
    const PlayedGame tight = game_with_three_ways(150, 300, 100);
    const analysis::Review unsolved = analysis::review_game(tight, differing.step());
    EXPECT_EQ(differing.asked_of_1_to_31, 0);
    ASSERT_EQ(unsolved.moves.size(), tight.moves.size());
    EXPECT_EQ(unsolved.moves.end()[-2].kind, Kind::too_many_ways);
    EXPECT_EQ(unsolved.moves.end()[-2].pile, 300);
    EXPECT_EQ(unsolved.moves.back().kind, Kind::not_known);
    std::ostringstream out;
    analysis::print_review(unsolved, out);
    EXPECT_NE(out.str().find("300  200..299  not known: too many numbers it could have been to"),
              std::string::npos)
        << out.str();
    EXPECT_TRUE(
        out.str().ends_with("No move is known to have given the game away; some verdicts are not known.\n"))
        << out.str();
}

// The review on its own, without a file or the command: a transcript's text
// in, and out the report the command prints, or why there is none.
TEST(ReviewTranscriptTest, TextInReportOrFailureOut) {
    const std::string game = run_game_on({"0"}, "8\nh\n1\n8\n7\n\n").output;
    const auto report = analysis::review_transcript(game, "game.log", solve_all());
    ASSERT_TRUE(std::holds_alternative<std::string>(report)) << std::get<analysis::Failure>(report).reason;
    const ScratchFile file(game);
    EXPECT_EQ(std::get<std::string>(report), analyze({"--review", file.path()}).out);

    const std::pair<std::string, std::string> refused[] = {
        {"hello\n", "pasted text: not a transcript of the game: no line holds its welcome"},
        {std::string(analysis::LARGEST_TRANSCRIPT_BYTES + 1, '\n'),
         "pasted text: larger than any game's transcript (more than 5.4 MiB)"},
    };
    for (const auto& [text, reason] : refused) {
        const auto failure = analysis::review_transcript(text, "pasted text", solve_all());
        ASSERT_TRUE(std::holds_alternative<analysis::Failure>(failure)) << reason;
        EXPECT_EQ(std::get<analysis::Failure>(failure).reason, reason);
        EXPECT_EQ(std::get<analysis::Failure>(failure).status, 2);
        EXPECT_FALSE(std::get<analysis::Failure>(failure).bad_arguments);
    }
}

}  // namespace
}  // namespace tolp::testing
