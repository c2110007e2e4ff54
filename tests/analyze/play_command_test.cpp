// tolp-analyze --play as a command: a practice from its arguments to its
// end, its lines read from the input it is handed; the end of the input, a
// read that fails, and the positions it refuses before a word, as N
// [TAKEN]... refuses them.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "analyze/analyze_command.hpp"
#include "practice/practice.hpp"
#include "support/analyze_run.hpp"
#include "support/scratch_file.hpp"

namespace tolp::testing {
namespace {

const std::string QUESTION(analysis::PRACTICE_QUESTION);
const std::string START_5 =
    "n = 5, 6 tolps; taken: none; 6 tolps left.\n"
    "Numbers left: 1 2 3 4 5\n"
    "You move, against perfect play, and you can win.\n" +
    QUESTION;

Command analyze_reading(const std::vector<std::string>& args, std::FILE* in,
                        const analysis::Machine& machine = TWO_CORES) {
    const std::vector<std::string_view> views(args.begin(), args.end());
    std::ostringstream out;
    std::ostringstream err;
    const int status = analysis::run_analyze(views, in, out, err, machine);
    return {status, out.str(), err.str()};
}

Command play(const std::vector<std::string>& args, std::string_view input) {
    const File in = scratch_stream(input);
    return analyze_reading(args, in.get());
}

// A whole practice, byte for byte: refused tries, the winning moves, the
// win; lines may end in CR LF, and the options go anywhere.
TEST(PlayCommandTest, APracticeFromItsStartToItsEnd) {
    const std::string won = START_5 + "3 gives the win away. Try another move.\n" + QUESTION +
                            "Winning moves: 5\n" + QUESTION +
                            "You take 5, 1 tolp left: you keep the win.\n"
                            "Perfect play takes 1, the last tolp.\n"
                            "You win.\n";
    for (const auto& [args, input] :
         {std::pair<std::vector<std::string>, std::string>{{"--play", "5"}, "3\n?\n5\n"},
          {{"5", "--play", "--threads=1"}, "3\r\n?\r\n5"}}) {
        const Command c = play(args, input);
        EXPECT_EQ(c.status, 0);
        EXPECT_EQ(c.out, won);
        EXPECT_EQ(c.err, "");
    }
    const Command lost = play({"--play", "3", "1"}, "2\n");
    EXPECT_EQ(lost.status, 0);
    EXPECT_EQ(lost.out,
              "n = 3, 2 tolps; taken: 1; 1 tolp left.\n"
              "Numbers left: 2 3\n"
              "You move, against perfect play, and you cannot win: every move loses.\n" +
                  QUESTION + "You take 2, the last tolp.\nYou lose.\n");
}

// The end of the input ends the practice with status 0, the shell's prompt
// on a line of its own.
TEST(PlayCommandTest, TheEndOfTheInputEndsIt) {
    for (const auto& [input, expected] :
         {std::pair<std::string, std::string>{"", START_5 + "\n"},
          {"3\n", START_5 + "3 gives the win away. Try another move.\n" + QUESTION + "\n"},
          {"x", START_5 + "'x' is not a number: type a number from 1 to 5, or ? for the winning moves.\n" +
                    QUESTION + "\n"}}) {
        const Command c = play({"--play", "5"}, input);
        EXPECT_EQ(c.status, 0);
        EXPECT_EQ(c.out, expected);
        EXPECT_EQ(c.err, "");
    }
}

#ifndef _WIN32
// Input that cannot be read ends the practice with status 1 and says why:
// here a stream open only for writing (Windows' C library reads nothing
// from one, without an error).
TEST(PlayCommandTest, InputThatCannotBeReadIsSaidSo) {
    const ScratchFile file("5\n");
    File unreadable(std::fopen(file.path().c_str(), "w"));  // open for writing: a read fails
    const Command failed = analyze_reading({"--play", "5"}, unreadable.get());
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.out, START_5 + "\n");
    EXPECT_EQ(failed.err, "tolp-analyze: cannot read standard input: Bad file descriptor\n");
}
#endif

// What N [TAKEN]... refuses, --play refuses the same way, before a word of
// the practice; and --play goes with no other command.
TEST(PlayCommandTest, PositionsRefusedBeforeAnythingStarts) {
    const std::vector<std::string> positions[] = {{},
                                                  {"41"},
                                                  {"1"},
                                                  {"x"},
                                                  {"10", "11"},
                                                  {"10", "3", "3"},
                                                  {"10", "0"},
                                                  {"10", "y"},
                                                  {"10", "1", "2", "3", "4", "5", "6", "7"},
                                                  {"--memory", "1K", "20"}};
    for (const auto& position : positions) {
        std::vector<std::string> args{"--play"};
        args.insert(args.end(), position.begin(), position.end());
        const Command refused = play(args, "1\n");
        const Command expected = analyze(position);
        EXPECT_NE(expected.status, 0);
        EXPECT_EQ(refused.status, expected.status) << expected.err;
        EXPECT_EQ(refused.err, expected.err);
        EXPECT_EQ(refused.out, "");
    }
    // Beyond the memory this process may use, as the machine says.
    const analysis::Machine small{.cores = 2, .memory_available = 1 << 20};
    const File in = scratch_stream("1\n");
    const Command beyond = analyze_reading({"--play", "30"}, in.get(), small);
    EXPECT_EQ(beyond.status, 1);
    EXPECT_EQ(beyond.out, "");
    EXPECT_EQ(beyond.err, analyze({"30"}, small).err);
    EXPECT_NE(beyond.err.find("more than the 1 MiB this machine has free"), std::string::npos) << beyond.err;

    const std::pair<std::vector<std::string>, std::string> commands[] = {
        {{"--play", "--review", "x.log"}, "--play and --review do not go together"},
        {{"--table", "5", "--play"}, "--play and --table do not go together"},
        {{"--play=5"}, "--play takes no value"},
    };
    for (const auto& [args, reason] : commands) {
        const Command c = play(args, "");
        EXPECT_EQ(c.status, 2);
        EXPECT_EQ(c.out, "");
        EXPECT_EQ(c.err, "tolp-analyze: " + reason + "\nTry 'tolp-analyze --help'\n");
    }
}

}  // namespace
}  // namespace tolp::testing
