// tolp-analyze --review as a command: input that is no game refused in one
// line naming its line, numbers no game holds, bad moves and options, the
// transcript from standard input, and input larger than any transcript.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <span>
#include <sstream>

#include "analyze/review_command.hpp"
#include "review/transcript_size.hpp"
#include "support/analyze_run.hpp"
#include "support/memory_console.hpp"
#include "support/review_checks.hpp"
#include "support/scratch_file.hpp"

namespace tolp::testing {
namespace {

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
TEST(ReviewCommandTest, WhatIsNoGameIsRefusedInOneLine) {
    const std::string game = run_game_on(
                                 {"0"},
                                 "20\nh\n3\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n17\n18\n19\n20\n\n")
                                 .output;
    // Line 8 is "100 tolps left", 12 the question at 96, 13 the computer's 2 and
    // 23 the pile again after the refusal at 64.
    const std::pair<std::string, std::string> cases[] = {
        {"hello\nworld\n", ": not a transcript of the game: no line holds its welcome"},
        {game.substr(0, game.find("89 tolps left")), ":13: the transcript ends before the game does"},
        {game + "\n" + game, ":41: a second game starts here; review one game at a time"},
        {replaced(game, "takes 2\n", "takes 1\n"), ":13: the computer took 1, which was taken before"},
        {replaced(game, "takes 2\n89 tolps", "takes 21\n70 tolps"),
         ":13: the computer took 21, outside 1..20"},
        {replaced(game, "89 tolps left", "95 tolps left"),
         ":12: you took -1, outside 1..20 (the piles 96 and 95 do not add up)"},
        {run_game_on({"0"}, "1\nh\n\n").output,
         ":8: the game ends before its first move (its n leaves no tolps)"},
        {replaced(game, "96 tolps left", "0 tolps left"),
         ":11: the game goes on after the last tolp was taken"},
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
        EXPECT_EQ(missing.err,
                  "tolp-analyze: cannot read /nonexistent/game.log: No such file or directory\n");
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
TEST(ReviewCommandTest, NumbersNoGameHoldsAreRefusedWhereRead) {
    const std::string first_move_ends = run_game_on({"0"}, "2\nc\n\n").output;  // line 8: takes 1
    const std::string computer_first = run_game_on({"0"}, "6\nc\n2\n3\n4\n5\n6\n\n").output;  // 9: 8 tolps
    const std::string
        you_first = run_game_on({"0"},
                                "20\nh\n3\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n17\n18\n19\n20\n\n")
                        .output;
    const std::string outside = ", more than any game allows (n is at most 46340)";
    const std::string below = ", and every move takes at least 1";
    const std::string more = " tolps is more than any game's (536848900 at n = 46340)";
    const std::pair<std::string, std::string> cases[] = {
        {replaced(first_move_ends, "takes 1", "takes 9223372036854775807"),
         ":8: the computer took 9223372036854775807" + outside},
        {replaced(first_move_ends, "takes 1", "takes 600000000"),
         ":8: the computer took 600000000" + outside},
        {replaced(first_move_ends, "takes 1", "takes 2147483647"),
         ":8: the computer took 2147483647" + outside},
        {replaced(first_move_ends, "takes 1", "takes 3000000000"),
         ":8: the computer took 3000000000" + outside},
        {replaced(first_move_ends, "takes 1", "takes 46340"),
         ":8: n cannot be told from a game that the first move ended"},
        {replaced(replaced(computer_first, "takes 1", "takes 9223372036854775807"), "\n8 tolps",
                  "\n9223372036854775807 tolps"),
         ":8: the computer took 9223372036854775807" + outside},
        {replaced(computer_first, "\n8 tolps", "\n9223372036854775807 tolps"),
         ":9: a pile of 9223372036854775807" + more},
        {replaced(computer_first, "\n8 tolps", "\n536848901 tolps"), ":9: a pile of 536848901" + more},
        {replaced(computer_first, "\n8 tolps", std::string("\n").append(100, '9').append(" tolps")),
         ":9: a pile of " + std::string(40, '9') + "\u2026" + more},
        {replaced(computer_first, "takes 3", "takes -9223372036854775808"),
         ":11: the computer took -9223372036854775808" + below},
        {replaced(computer_first, "takes 3", "takes -99999999999999999999"),
         ":11: the computer took -99999999999999999999" + below},
        {replaced(computer_first, "takes 3", "takes 0"), ":11: the computer took 0" + below},
        {replaced(you_first, "\n100 tolps", "\n536848901 tolps"),
         ":8: a starting pile of 536848901 tolps is no game's"},
        {replaced(you_first, "\n100 tolps", "\n-100 tolps"),
         ":8: a starting pile of -100 tolps is no game's"},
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
TEST(ReviewCommandTest, BadMovesAndOptionsAreRefused) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--review", "--moves", "20", "3", "3"}, "move 2: 3 was taken before"},
        {{"--review", "--moves", "20", "21"}, "move 1: 21 is outside 1..20"},
        {{"--review", "--moves", "20", "0"}, "move 1: 0 is outside 1..20"},
        {{"--review", "--moves", "3", "2", "1"},
         "move 2: the game was over: the move before took the last tolp"},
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

// Without FILE, or with -, the transcript comes from standard input.
TEST(ReviewCommandTest, TranscriptFromStandardInput) {
    const std::string game = run_game_on({"0"}, "8\nh\n1\n8\n7\n\n").output;
    for (const std::vector<std::string_view>& operands : {std::vector<std::string_view>{}, {"-"}}) {
        const File in = scratch_stream(game);
        std::ostringstream out;
        EXPECT_EQ(analysis::run_review(operands, false, in.get(), solve_all(), out), std::nullopt);
        EXPECT_TRUE(out.str().starts_with("n = 8, 16 tolps; you moved first.\n")) << out.str();
    }
    const File in = scratch_stream("no game");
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
TEST(ReviewCommandTest, StandardInputThatCannotBeReadIsSaidSo) {
    const ScratchFile file("");
    const File write_only(std::fopen(file.path().c_str(), "wb"));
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
TEST(ReviewCommandTest, InputLargerThanAnyTranscriptIsRefused) {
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

    const File in = scratch_stream(std::string(largest + 1, 'y'));
    std::ostringstream out;
    const auto failure = analysis::run_review({}, false, in.get(), solve_all(), out);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->reason, "standard input: " + too_large);
    EXPECT_EQ(failure->status, 2);
}

}  // namespace
}  // namespace tolp::testing
