// Reviews of played games: transcripts of the real game read back, verdicts
// checked against tolp-analyze's answer for each position, and the inputs
// that are no game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <span>
#include <sstream>
#include <variant>

#include "review/report.hpp"
#include "review/review_transcript.hpp"
#include "review/review.hpp"
#include "analyze/review_command.hpp"
#include "review/transcript.hpp"
#include "analyze/transcript_input.hpp"
#include "support/analyze_run.hpp"
#include "support/memory_console.hpp"
#include "support/scratch_file.hpp"

namespace tolp::testing {
namespace {

using analysis::MoveReview;
using analysis::PlayedGame;
using analysis::PlayedMove;
using Kind = MoveReview::Kind;

// What `tolp-analyze N TAKEN...` says of a position.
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
        for (std::int32_t k = 0; numbers >> k;) {
            verdict.winning_moves.push_back(k);
        }
    }
    return verdict;
}

// The verdict on taking k from the position after `taken`, from what
// tolp-analyze says of that position and of the next.
MoveReview expected_review(std::int32_t n, std::vector<std::int32_t> taken, std::int32_t k) {
    std::int64_t pile = std::int64_t{n} * n / 4;
    for (const std::int32_t t : taken) {
        pile -= t;
    }
    const analysis::Verdict before = analyzed(n, taken);
    MoveReview review{Kind::takes_last, pile, PlayedMove::taking(k), k >= pile, {}};
    const bool wins = std::find(before.winning_moves.begin(), before.winning_moves.end(), k) !=
                      before.winning_moves.end();
    if (before.side_to_move_wins) {
        review.kind = wins ? Kind::keeps_win : Kind::gives_away;
        review.moves = wins ? std::vector<std::int32_t>{} : before.winning_moves;
    } else if (k < pile) {
        review.kind = Kind::already_lost;
        taken.push_back(k);
        review.moves = analyzed(n, taken).winning_moves;
    }
    return review;
}

// A review built with the solver the command uses.
analysis::Review reviewed(const PlayedGame& game) {
    return analysis::review_game(game, [](const analysis::Position& position) {
        return std::optional(analysis::solve(position, {}).verdict);
    });
}

// Every move's verdict is what tolp-analyze says of its position; a move
// the transcript does not show has a verdict only where every number it
// can have been agrees.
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
                const bool later = std::any_of(game.moves.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                               game.moves.end(),
                                               [k](const PlayedMove& m) { return m.known() && m.smallest == k; });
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

// Every line of a report fits an 80-column terminal.
void expect_fits_80_columns(const std::string& report) {
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 80u) << line;
    }
}

PlayedMove one_of(std::int32_t smallest, std::int32_t largest) { return {smallest, largest}; }
PlayedMove taking(std::int32_t k) { return PlayedMove::taking(k); }

struct PlayedCase {
    const char* name;
    std::vector<std::string> args;
    std::string answers;
    PlayedGame expected;
};

// Games played by the real game, the computer taking its smallest number
// (no time to search); the moves are the answers and those takes.
TEST(TranscriptTest, GamesPlayedAreReadBack) {
    const PlayedCase cases[] = {
        {"you first, refusals, ends You win", {"0"},
         "20\nh\n3\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n17\n18\n19\n20\n\n",
         {20, false, {taking(3), taking(1), taking(5), taking(2), taking(6), taking(4), taking(7), taking(8),
                      taking(9), taking(10), taking(11), taking(12), one_of(13, 20), taking(14)}}},
        {"computer first, refusals of 0, 9 and a number taken", {"0"}, "8\nc\n2\n0\n9\n2\n8\n\n",
         {8, true, {taking(1), taking(2), taking(3), one_of(6, 8), taking(4)}}},
        {"ends I win", {"0"}, "8\nh\n1\n8\n7\n\n", {8, false, {taking(1), taking(2), taking(8), taking(3), one_of(4, 7)}}},
        {"a 9-character answer leaves its line feed as the next answer", {"0"},
         "10\nh\n000000004\n5\n10\n\n", {10, false, {taking(4), taking(1), taking(5), taking(2), taking(10), taking(3)}}},
        {"a 10-character n leaves its last character to answer who plays first", {"0"},
         "000000008c\n2\n8\n\n", {8, true, {taking(1), taking(2), taking(3), one_of(6, 8), taking(4)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string output = run_game_on(c.args, c.answers).output;
        const auto game = analysis::read_transcript(output);
        ASSERT_TRUE(std::holds_alternative<PlayedGame>(game)) << std::get<analysis::TranscriptError>(game).what;
        EXPECT_EQ(std::get<PlayedGame>(game), c.expected);
        expect_agrees_with_analyze(reviewed(std::get<PlayedGame>(game)));
    }
}

// With no time limit the computer plays its best: both who-first answers,
// reviewed against tolp-analyze at every position.
TEST(TranscriptTest, GamesAgainstAFullSearchAgreeWithTheSolver) {
    const std::pair<const char*, const char*> cases[] = {
        {"9\nc\n1\n2\n3\n4\n5\n6\n7\n8\n9\n\n", "computer first"},
        {"9\nh\n2\n1\n3\n4\n5\n6\n7\n8\n9\n\n", "you first"},
        {"12\nh\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n\n", "you first, a lost start"},
    };
    for (const auto& [answers, name] : cases) {
        SCOPED_TRACE(name);
        const std::string output = run_game_on({"1e999"}, answers).output;
        const auto game = analysis::read_transcript(output);
        ASSERT_TRUE(std::holds_alternative<PlayedGame>(game)) << std::get<analysis::TranscriptError>(game).what;
        EXPECT_EQ(*std::get<PlayedGame>(game).computer_first, std::string_view(name).starts_with("computer"));
        expect_agrees_with_analyze(reviewed(std::get<PlayedGame>(game)));
    }
}

// Lines ending in CR LF, as a Windows console or `script` writes them, and
// lines whose trailing blank a copy from a terminal lost, read as the same
// game.
TEST(TranscriptTest, LineEndsAndTrailingBlanksChangeNothing) {
    const std::string output = run_game_on({"0"}, "8\nh\n1\n8\n7\n\n").output;
    std::string crlf;
    std::string trimmed;
    for (const char c : output) {
        crlf += c == '\n' ? "\r\n" : std::string(1, c);
        if (c == '\n' && trimmed.ends_with(' ')) {
            trimmed.pop_back();
        }
        trimmed += c;
    }
    ASSERT_NE(trimmed, output);
    EXPECT_EQ(analysis::read_transcript(crlf), analysis::read_transcript(output));
    EXPECT_EQ(analysis::read_transcript(trimmed), analysis::read_transcript(output));
    EXPECT_TRUE(std::holds_alternative<PlayedGame>(analysis::read_transcript(output)));
}

// The opening table: at n = 20 the first player wins with 1 2 7 8 10 11 12
// 13 14, so a first move of 3 gives the game away, whatever follows (here
// three more moves that each give the win away again).
TEST(ReviewTest, AKnownMistakeIsTheFirstToGiveTheGameAway) {
    const Command c = analyze({"--review", "--moves", "20", "3", "1", "5", "2"});
    EXPECT_EQ(c.status, 0);
    EXPECT_EQ(c.err, "");
    EXPECT_TRUE(c.out.starts_with("n = 20, 100 tolps.\n\n"
                                  "move  by      pile  took  verdict\n"
                                  "   1  first    100     3  gives the win away (winning: 1 2 7 8 10 11 12 13 14)\n"))
        << c.out;
    EXPECT_TRUE(c.out.ends_with("\nThe game was given away at move 1, where the first player took 3 of 100.\n"))
        << c.out;
    const analysis::Review review =
        reviewed({20, std::nullopt, {taking(3), taking(1), taking(5), taking(2)}});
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
    const analysis::Review review = reviewed({10, std::nullopt, {taking(1), taking(9), one_of(5, 7), taking(10)}});
    expect_agrees_with_analyze(review);
    EXPECT_EQ(review.first_mistake, 3u);
    std::ostringstream out;
    analysis::print_review(review, out);
    EXPECT_TRUE(out.str().ends_with("   4  second     ?    10  takes the last tolp and gives the win away\n"
                                    "\n"
                                    "The game was given away at move 4, where the second player took 10.\n"))
        << out.str();
}

// Perfect play on both sides: the side to move takes its smallest winning
// move, or its smallest move when it has none; no move gives the game away.
TEST(ReviewTest, AWinnerWhoNeverLetGoIsNamed) {
    const std::pair<std::int32_t, const char*> cases[] = {
        {10, "No move gave the game away: the second player won from the start and never let\n"
             "the win go.\n"},
        {12, "No move gave the game away: the first player won from the start and never let\n"
             "the win go.\n"},
    };
    for (const auto& [n, summary] : cases) {
        std::vector<std::int32_t> taken;
        std::vector<std::string> args{"--review", "--moves", std::to_string(n)};
        for (std::int64_t pile = std::int64_t{n} * n / 4; pile > 0;) {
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

    // A memory limit puts every position beyond the solver, without refusing.
    const Command tight = analyze({"--memory", "1K", "--review", "--moves", "8", "1", "2"});
    EXPECT_EQ(tight.status, 0) << tight.err;
    EXPECT_TRUE(tight.out.ends_with("No move is known to have given the game away; some verdicts are not known.\n"))
        << tight.out;
}

// A game whose known moves, largest first, take every number but `kept`
// and a few of the largest, leaving `pile` tolps; then the moves `last`.
// n is the first from `kept`'s largest up for which the numbers add up.
PlayedGame game_leaving(const std::set<std::int32_t>& kept, std::int64_t pile, const std::vector<PlayedMove>& last) {
    for (std::int32_t n = *kept.rbegin() + 1;; ++n) {
        std::int64_t all = 0;  // of the numbers not kept
        for (std::int32_t k = 1; k <= n; ++k) {
            all += kept.contains(k) ? 0 : k;
        }
        // Left untaken too, to bring the pile up: numbers no smaller than it.
        std::int64_t rest = pile - std::int64_t{n} * n / 4 + all;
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
    EXPECT_NE(out.str().find("300  200..299  not known: too many numbers it could have been to"), std::string::npos)
        << out.str();
    EXPECT_TRUE(out.str().ends_with("No move is known to have given the game away; some verdicts are not known.\n"))
        << out.str();
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Each text, reviewed from a file, is refused as no game: status 2, nothing
// on standard output, and one line of the file's name and the message.
void expect_no_game(std::span<const std::pair<std::string, std::string>> cases) {
    for (const auto& [text, message] : cases) {
        const ScratchFile file(text);
        const Command c = analyze({"--review", file.path()});
        EXPECT_EQ(c.status, 2);
        EXPECT_EQ(c.out, "");
        EXPECT_EQ(c.err, "tolp-analyze: " + file.path() + message + "\n");
    }
}

// Input that is no game: one line naming the line, status 2, and nothing on
// standard output; a file that cannot be read: status 1.
TEST(ReviewTest, WhatIsNoGameIsRefusedInOneLine) {
    const std::string game = run_game_on({"0"}, "20\nh\n3\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n17\n18\n19\n20\n\n").output;
    // Line 8 is "100 tolps left", 12 the question at 96, 13 the computer's 2 and
    // 23 the pile again after the refusal at 64.
    const std::pair<std::string, std::string> cases[] = {
        {"hello\nworld\n", ": not a transcript of the game: no line holds its welcome"},
        {game.substr(0, game.find("89 tolps left")), ":13: the transcript ends before the game does"},
        {game + "\n" + game, ":41: a second game starts here; review one game at a time"},
        {replaced(game, "takes 2\n", "takes 1\n"),
         ":13: the computer took 1, which was taken before"},
        {replaced(game, "takes 2\n89 tolps", "takes 21\n70 tolps"), ":13: the computer took 21, outside 1..20"},
        {replaced(game, "89 tolps left", "95 tolps left"),
         ":12: you took -1, outside 1..20 (the piles 96 and 95 do not add up)"},
        {run_game_on({"0"}, "1\nh\n\n").output, ":8: the game ends before its first move (its n leaves no tolps)"},
        {replaced(game, "96 tolps left", "0 tolps left"), ":11: the game goes on after the last tolp was taken"},
        {replaced(game, "100 tolps left", "101 tolps left"), ":8: a starting pile of 101 tolps is no game's"},
        {replaced(game, "64 tolps left\nHow many will you take? \nComputer",
                  "63 tolps left\nHow many will you take? \nComputer"),
         ":23: a refused answer changes nothing, yet the pile changed"},
    };
    expect_no_game(cases);
    for (const auto& args : {std::vector<std::string>{"--review", "/nonexistent/game.log"},
                             std::vector<std::string>{"--review=/nonexistent/game.log"}}) {
        const Command missing = analyze(args);
        EXPECT_EQ(missing.status, 1);
        EXPECT_EQ(missing.out, "");
        EXPECT_EQ(missing.err, "tolp-analyze: cannot read /nonexistent/game.log: No such file or directory\n");
    }
    // A folder opens on some systems, but does not read.
    const std::string folder = std::filesystem::temp_directory_path().string();
    const Command unreadable = analyze({"--review", folder});
    EXPECT_EQ(unreadable.status, 1);
    EXPECT_EQ(unreadable.out, "");
    EXPECT_TRUE(unreadable.err.starts_with("tolp-analyze: cannot read " + folder + ": ")) << unreadable.err;
}

// Numbers that no game prints are refused on the line that shows them,
// before anything is computed with them: a pile from 1 to the largest
// game's, the computer's take from 1 to the largest n. A game that the
// computer's first move ended is told by its take alone.
TEST(ReviewTest, NumbersNoGameHoldsAreRefusedWhereRead) {
    const std::string first_move_ends = run_game_on({"0"}, "2\nc\n\n").output;      // line 8: takes 1
    const std::string computer_first = run_game_on({"0"}, "6\nc\n2\n3\n4\n5\n6\n\n").output;  // 9: 8 tolps
    const std::string you_first = run_game_on({"0"}, "20\nh\n3\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n17\n18\n19\n20\n\n").output;
    const std::string outside = ", more than any game allows (n is at most 46340)";
    const std::string below = ", and every move takes at least 1";
    const std::string more = " tolps is more than any game's (536848900 at n = 46340)";
    const std::pair<std::string, std::string> cases[] = {
        {replaced(first_move_ends, "takes 1", "takes 9223372036854775807"),
         ":8: the computer took 9223372036854775807" + outside},
        {replaced(first_move_ends, "takes 1", "takes 600000000"), ":8: the computer took 600000000" + outside},
        {replaced(first_move_ends, "takes 1", "takes 2147483647"), ":8: the computer took 2147483647" + outside},
        {replaced(first_move_ends, "takes 1", "takes 3000000000"), ":8: the computer took 3000000000" + outside},
        {replaced(first_move_ends, "takes 1", "takes 46340"),
         ":8: n cannot be told from a game that the first move ended"},
        {replaced(replaced(computer_first, "takes 1", "takes 9223372036854775807"), "\n8 tolps", "\n9223372036854775807 tolps"),
         ":8: the computer took 9223372036854775807" + outside},
        {replaced(computer_first, "\n8 tolps", "\n9223372036854775807 tolps"), ":9: a pile of 9223372036854775807" + more},
        {replaced(computer_first, "\n8 tolps", "\n536848901 tolps"), ":9: a pile of 536848901" + more},
        {replaced(computer_first, "\n8 tolps", std::string("\n").append(100, '9').append(" tolps")),
         ":9: a pile of " + std::string(40, '9') + "\u2026" + more},
        {replaced(computer_first, "takes 3", "takes -9223372036854775808"),
         ":11: the computer took -9223372036854775808" + below},
        {replaced(computer_first, "takes 3", "takes -99999999999999999999"),
         ":11: the computer took -99999999999999999999" + below},
        {replaced(computer_first, "takes 3", "takes 0"), ":11: the computer took 0" + below},
        {replaced(you_first, "\n100 tolps", "\n536848901 tolps"), ":8: a starting pile of 536848901 tolps is no game's"},
        {replaced(you_first, "\n100 tolps", "\n-100 tolps"), ":8: a starting pile of -100 tolps is no game's"},
        {replaced(you_first, "\n96 tolps", "\n-9223372036854775808 tolps"),
         ":11: the game goes on after the last tolp was taken"},
        {replaced(you_first, "\n96 tolps", "\n-99999999999999999999 tolps"),
         ":11: the game goes on after the last tolp was taken"},
        // In range, the largest game's pile is read, and the moves then fail to add up.
        {replaced(you_first, "\n100 tolps", "\n536848900 tolps"),
         ":9: you took 536848803, outside 1..46340 (the piles 536848900 and 96 do not add up)"},
    };
    expect_no_game(cases);
}

// Moves that the rules forbid, and options that do not go together.
TEST(ReviewTest, BadMovesAndOptionsAreRefused) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--review", "--moves", "20", "3", "3"}, "move 2: 3 was taken before"},
        {{"--review", "--moves", "20", "21"}, "move 1: 21 is outside 1..20"},
        {{"--review", "--moves", "20", "0"}, "move 1: 0 is outside 1..20"},
        {{"--review", "--moves", "3", "2", "1"}, "move 2: the game was over: the move before took the last tolp"},
        {{"--review", "--moves", "1"}, "N must be from 2 to 46340, not 1"},
        {{"--review", "--moves", "20", "x"}, "move 'x' is not a number"},
        {{"--review", "--moves"}, "--moves needs N and the moves, K1 K2 ..."},
        {{"--moves", "20", "3"}, "--moves goes with --review"},
        {{"--review", "a", "b"}, "--review takes one transcript, FILE"},
        {{"--review", "--table", "5"}, "--review and --table do not go together"},
        {{"--review", "--moves=1", "20"}, "--moves takes no value"},
    };
    for (const auto& [args, message] : cases) {
        const Command c = analyze(args);
        EXPECT_EQ(c.status, 2);
        EXPECT_EQ(c.out, "");
        EXPECT_EQ(c.err, "tolp-analyze: " + message + "\nTry 'tolp-analyze --help'\n");
    }
}

// Standard input holding `text`, from its start.
detail::File standard_input_holding(const std::string& text) {
    detail::File in(std::tmpfile());
    std::fwrite(text.data(), 1, text.size(), in.get());
    std::rewind(in.get());
    return in;
}

analysis::SolveInGame solve_all() {
    return [](std::int32_t, const analysis::Position& position) {
        return std::optional(analysis::solve(position, {}).verdict);
    };
}

// Without FILE, or with -, the transcript comes from standard input.
TEST(ReviewTest, TranscriptFromStandardInput) {
    const std::string game = run_game_on({"0"}, "8\nh\n1\n8\n7\n\n").output;
    for (const std::vector<std::string_view>& operands : {std::vector<std::string_view>{}, {"-"}}) {
        const detail::File in = standard_input_holding(game);
        std::ostringstream out;
        EXPECT_EQ(analysis::run_review(operands, false, in.get(), solve_all(), out), std::nullopt);
        EXPECT_TRUE(out.str().starts_with("n = 8, 16 tolps; you moved first.\n")) << out.str();
    }
    const detail::File in = standard_input_holding("no game");
    std::ostringstream out;
    const auto failure = analysis::run_review({}, false, in.get(), solve_all(), out);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->reason, "standard input: not a transcript of the game: no line holds its welcome");
    EXPECT_EQ(out.str(), "");
}

#ifndef _WIN32
// Standard input that cannot be read is said to be so, as a file is, with
// status 1: here a stream open only for writing (Windows' C library reads
// nothing from one, without an error).
TEST(ReviewTest, StandardInputThatCannotBeReadIsSaidSo) {
    const ScratchFile file("");
    const detail::File write_only(std::fopen(file.path().c_str(), "wb"));
    ASSERT_TRUE(write_only);
    std::ostringstream out;
    const auto failure = analysis::run_review({}, false, write_only.get(), solve_all(), out);
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->reason.starts_with("cannot read standard input: ")) << failure->reason;
    EXPECT_GT(failure->reason.size(), std::string("cannot read standard input: ").size());
    EXPECT_EQ(failure->status, 1);
    EXPECT_EQ(out.str(), "");
}
#endif

// Input larger than any game's transcript is refused once that much is
// read, from a file or standard input; a game in text of just that size is
// reviewed.
TEST(ReviewTest, InputLargerThanAnyTranscriptIsRefused) {
    const std::size_t largest = analysis::LARGEST_TRANSCRIPT_BYTES;
    const std::string game = run_game_on({"0"}, "8\nh\n1\n8\n7\n\n").output;
    const std::string prompt = "$ tolp 0\n";
    std::string padded(largest - game.size() - prompt.size(), '\n');
    padded.append(prompt).append(game);
    ASSERT_EQ(padded.size(), largest);
    const ScratchFile just_fits(padded);
    const Command fits = analyze({"--review", just_fits.path()});
    EXPECT_EQ(fits.status, 0) << fits.err;

    const std::string too_large = "larger than any game's transcript (more than 5.4 MiB)";
    const ScratchFile file(padded + "\n");
    const Command c = analyze({"--review", file.path()});
    EXPECT_EQ(c.status, 2);
    EXPECT_EQ(c.out, "");
    EXPECT_EQ(c.err, "tolp-analyze: " + file.path() + ": " + too_large + "\n");

    const detail::File in = standard_input_holding(std::string(largest + 1, 'y'));
    std::ostringstream out;
    const auto failure = analysis::run_review({}, false, in.get(), solve_all(), out);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->reason, "standard input: " + too_large);
    EXPECT_EQ(failure->status, 2);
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
