// Every message of tolp-analyze that repeats outside text (an argument, a
// path, a line of a transcript) shows it escaped and cut, in one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/analyze_run.hpp"
#include "support/memory_console.hpp"
#include "support/outside_text.hpp"
#include "support/scratch_file.hpp"

namespace tolp::testing {
namespace {

// Nothing but printable text and line ends: no byte below a blank but the
// line feed, and no DEL.
bool printable(const std::string& text) {
    return std::ranges::all_of(text, [](const char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte >= 0x20 || c == '\n') && byte != 0x7f;
    });
}

struct QuotingCase {
    const char* message;
    std::vector<std::string> args;  // "FILE" stands for a file holding `transcript`
    std::string transcript;
    int status;
    std::string expected;        // "FILE" stands for the file's path
    bool system_reason = false;  // the system's reason follows `expected` (it differs on Windows)
};

std::string with_path(std::string text, const std::string& path) {
    for (auto at = text.find("FILE"); at != std::string::npos; at = text.find("FILE", at + path.size())) {
        text.replace(at, 4, path);
    }
    return text;
}

// Every message of tolp-analyze that repeats outside text shows it escaped
// and cut, in one line.
TEST(MessagesTest, EveryMessageThatRepeatsOutsideTextShowsItEscapedAndCut) {
    const std::string help = "\nTry 'tolp-analyze --help'";
    const std::string game = run_game_on({"0"}, "8\nh\n1\n8\n7\n\n").output;
    std::string steered_game = game;
    steered_game.replace(steered_game.find("Choose n"), 8, STEERING + "Choose n");
    // Built by appending: g++ 12 at -O3 warns falsely (-Wrestrict) about an
    // inlined "..." + std::string.
    const std::string long_digits = std::string("1").append(99999, '0');
    const std::string long_cut = std::string("1").append(39, '0').append(ELLIPSIS);
    const std::string long_path = std::string("/nonexistent/").append(300, 'p');
    const QuotingCase cases[] = {
        {"N not a number", {STEERING}, "", 2, "'" + STEERING_SHOWN + "' is not a number" + help},
        {"N out of range", {long_digits}, "", 2, long_cut + " is out of range; N is from 2 to 40" + help},
        {"N outside 2..40",
         {"0000000000000000000000000000000000000000041"},
         "",
         2,
         "N must be from 2 to 40, not " + std::string(40, '0') + ELLIPSIS + help},
        {"MAX not a number", {"--table", STEERING}, "", 2, "'" + STEERING_SHOWN + "' is not a number" + help},
        {"TAKEN not a number", {"10", STEERING}, "", 2, "'" + STEERING_SHOWN + "' is not a number" + help},
        {"TAKEN out of range",
         {"10", long_digits},
         "",
         2,
         "taken number " + long_cut + " is outside 1..10" + help},
        {"TAKEN twice",
         {"10", "3", std::string(99, '0') + "3"},
         "",
         2,
         "taken number " + std::string(40, '0') + ELLIPSIS + " is given twice" + help},
        {"unknown option",
         // NOLINTNEXTLINE(misc-misleading-bidirectional): the reversing character is the input under test
         {"--\xe2\x80\xae"
          "elbat"},
         "",
         2,
         "unknown option --\\xe2\\x80\\xaeelbat" + help},
        {"--moves N",
         {"--review", "--moves", STEERING},
         "",
         2,
         "N must be from 2 to 46340, not " + STEERING_SHOWN + help},
        {"--moves K",
         {"--review", "--moves", "20", STEERING},
         "",
         2,
         "move '" + STEERING_SHOWN + "' is not a number" + help},
        {"a file that cannot be read",
         {"--review", "/nonexistent/" + STEERING},
         "",
         1,
         "cannot read /nonexistent/" + STEERING_SHOWN + ": ",
         true},
        {"a long path",
         {"--review", long_path},
         "",
         1,
         "cannot read " + long_path.substr(0, 120) + ELLIPSIS + ": ",
         true},
        {"a transcript's line",
         {"--review", "FILE"},
         steered_game,
         2,
         "FILE:4: \"" + STEERING_SHOWN + "Choose n\" where the game prints \"Choose n\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const ScratchFile file(c.transcript);
        std::vector<std::string> args;
        for (const std::string& arg : c.args) {
            args.push_back(with_path(arg, file.path()));
        }
        const Command run = analyze(args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, "");
        const std::string expected = "tolp-analyze: " + with_path(c.expected, file.path());
        if (c.system_reason) {
            EXPECT_TRUE(run.err.starts_with(expected)) << run.err;
            EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        } else {
            EXPECT_EQ(run.err, expected + "\n");
        }
        EXPECT_TRUE(printable(run.err)) << run.err;
    }
}

#ifndef _WIN32
// A file's name holds whatever bytes its maker chose (Windows allows no
// control characters in names).
TEST(MessagesTest, AFileNameIsShownEscaped) {
    const ScratchFile file("hello\n", STEERING + ".log");
    const Command run = analyze({"--review", file.path()});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(STEERING_SHOWN + ".log: not a transcript of the game"), std::string::npos)
        << run.err;
    EXPECT_TRUE(printable(run.err)) << run.err;
}
#endif

}  // namespace
}  // namespace tolp::testing
