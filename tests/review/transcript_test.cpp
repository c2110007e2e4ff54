// Transcripts of the real game read back: games played, games against a
// full search checked against tolp-analyze, and line ends that change
// nothing.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "review/transcript.hpp"
#include "support/memory_console.hpp"
#include "support/review_checks.hpp"

namespace tolp::testing {
namespace {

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
        {"you first, refusals, ends You win",
         {"0"},
         "20\nh\n3\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n17\n18\n19\n20\n\n",
         {20,
          false,
          {taking(3), taking(1), taking(5), taking(2), taking(6), taking(4), taking(7), taking(8), taking(9),
           taking(10), taking(11), taking(12), one_of(13, 20), taking(14)}}},
        {"computer first, refusals of 0, 9 and a number taken",
         {"0"},
         "8\nc\n2\n0\n9\n2\n8\n\n",
         {8, true, {taking(1), taking(2), taking(3), one_of(6, 8), taking(4)}}},
        {"ends I win",
         {"0"},
         "8\nh\n1\n8\n7\n\n",
         {8, false, {taking(1), taking(2), taking(8), taking(3), one_of(4, 7)}}},
        {"a 9-character answer leaves its line feed as the next answer",
         {"0"},
         "10\nh\n000000004\n5\n10\n\n",
         {10, false, {taking(4), taking(1), taking(5), taking(2), taking(10), taking(3)}}},
        {"a 10-character n leaves its last character to answer who plays first",
         {"0"},
         "000000008c\n2\n8\n\n",
         {8, true, {taking(1), taking(2), taking(3), one_of(6, 8), taking(4)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string output = run_game_on(c.args, c.answers).output;
        const auto game = analysis::read_transcript(output);
        ASSERT_TRUE(std::holds_alternative<PlayedGame>(game))
            << std::get<analysis::TranscriptError>(game).what;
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
        ASSERT_TRUE(std::holds_alternative<PlayedGame>(game))
            << std::get<analysis::TranscriptError>(game).what;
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

}  // namespace
}  // namespace tolp::testing
