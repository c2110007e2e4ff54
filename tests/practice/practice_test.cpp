// A practice against perfect play, checked against the memo solver: the
// winning moves it shows, a move that gives the win away refused and asked
// again, perfect play that keeps every win and otherwise leaves the fewest
// winning replies, the end it says; every answer it refuses; and a
// position beyond the solver, which stops it.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "practice/practice.hpp"
#include "review/number_list.hpp"
#include "support/memo_solver.hpp"

namespace tolp::testing {
namespace {

using analysis::Practice;
using analysis::PRACTICE_QUESTION;

const std::string QUESTION(PRACTICE_QUESTION);

std::optional<analysis::Verdict> layered(const analysis::Position& position) {
    return analysis::solve(position, {}).verdict;
}

// The number perfect play took, from its line in `reply`; 0 when none.
std::int32_t perfect_play_took(const std::string& reply) {
    const std::string words = "Perfect play takes ";
    const auto at = reply.find(words);
    return at == std::string::npos ? 0 : std::stoi(reply.substr(at + words.size()));
}

// A game played out against the practice, every step held to the oracle.
class PlayedOut {
public:
    PlayedOut(std::int32_t n, const std::vector<std::int32_t>& taken, unsigned seed)
        : oracle_(n), practice_(n, taken, layered), n_(n), taken_(taken_set(taken)), random_(seed) {}

    // Plays to the end: a winning move when there is one (a random one of
    // them), else a random number left; after trying, in the first
    // position, every move that gives the win away.
    void play() {
        const std::string start = practice_.start();
        EXPECT_TRUE(start.ends_with(oracle_.side_to_move_wins(taken_) ? "and you can win.\n" + QUESTION
                                                                      : "every move loses.\n" + QUESTION))
            << start;
        try_every_losing_move();
        const bool player_wins = oracle_.side_to_move_wins(taken_);
        std::string reply;
        while (!practice_.over()) {
            reply = one_turn(player_wins);
        }
        EXPECT_TRUE(reply.ends_with(player_wins ? "You win.\n" : "You lose.\n")) << reply;
        EXPECT_FALSE(practice_.beyond());
    }

private:
    void try_every_losing_move() {
        if (!oracle_.side_to_move_wins(taken_)) {
            return;
        }
        const auto winning = oracle_.winning_moves(taken_);
        for (std::int32_t k = 1; k <= n_; ++k) {
            if ((taken_ & bit_of(k)) == 0 && std::find(winning.begin(), winning.end(), k) == winning.end()) {
                const std::string gives = k >= oracle_.pile(taken_) ? " takes the last tolp and gives"
                                                                    : " gives";
                EXPECT_EQ(practice_.answer(std::to_string(k)),
                          std::to_string(k) + gives + " the win away. Try another move.\n" + QUESTION);
            }
        }
    }

    std::string one_turn(bool player_wins) {
        const auto winning = oracle_.winning_moves(taken_);
        EXPECT_EQ(!winning.empty(), player_wins) << "perfect play let a win go, or gave one";
        EXPECT_EQ(practice_.answer("?"),
                  (winning.empty() ? "Winning moves: none; every move loses.\n"
                                   : "Winning moves: " + analysis::joined(winning) + "\n") +
                      QUESTION);
        std::vector<std::int32_t> left;
        for (std::int32_t k = 1; k <= n_; ++k) {
            if ((taken_ & bit_of(k)) == 0) {
                left.push_back(k);
            }
        }
        const auto& choices = winning.empty() ? left : winning;
        const std::int32_t k = choices[random_() % choices.size()];
        std::string reply = practice_.answer(std::to_string(k));
        taken_ |= bit_of(k);
        const std::int32_t reply_move = perfect_play_took(reply);
        if (reply_move != 0) {
            expect_perfect(reply_move);
            taken_ |= bit_of(reply_move);
        }
        return reply;
    }

    // Perfect play keeps a win it has; else it leaves the player the fewest
    // winning replies.
    void expect_perfect(std::int32_t move) {
        const std::int32_t pile = oracle_.pile(taken_);
        if (oracle_.side_to_move_wins(taken_)) {
            const auto winning = oracle_.winning_moves(taken_);
            EXPECT_NE(std::find(winning.begin(), winning.end(), move), winning.end()) << move;
            return;
        }
        std::size_t fewest = SIZE_MAX;
        for (std::int32_t k = 1; k <= n_ && k < pile; ++k) {
            if ((taken_ & bit_of(k)) == 0) {
                fewest = std::min(fewest, oracle_.winning_moves(taken_ | bit_of(k)).size());
            }
        }
        if (fewest == SIZE_MAX) {
            return;  // every move takes the last tolp
        }
        EXPECT_LT(move, pile);
        EXPECT_EQ(oracle_.winning_moves(taken_ | bit_of(move)).size(), fewest) << move;
    }

    MemoSolver oracle_;
    Practice practice_;
    std::int32_t n_;
    TakenSet taken_;
    std::mt19937 random_;
};

// Won and lost positions, from the start and in mid-game, among them the
// smallest games, where the first move ends it.
TEST(PracticeTest, PerfectPlayKeepsEveryWinAndTheWinningMovesWin) {
    const std::pair<std::int32_t, std::vector<std::int32_t>> positions[] = {
        {2, {}},        {3, {}},           {5, {}},  {10, {}},     {11, {}},      {13, {}},
        {16, {}},       {16, {3}},         {18, {}}, {12, {7}},    {17, {3, 12}}, {20, {1, 2, 19}},
        {22, {11, 20}}, {9, {1, 2, 3, 4}}, {15, {}}, {19, {13, 1}}};
    for (const auto& [n, taken] : positions) {
        for (unsigned seed = 0; seed < 4; ++seed) {
            SCOPED_TRACE("n = " + std::to_string(n) + ", taken " + analysis::joined(taken) + ", seed " +
                         std::to_string(seed));
            PlayedOut(n, taken, seed).play();
        }
    }
}

// The start says the position; every answer that is no move is refused in
// one line with the question again, and changes nothing.
TEST(PracticeTest, AnswersThatAreNoMoveAreRefused) {
    Practice practice(16, {6}, layered);
    EXPECT_EQ(practice.start(),
              "n = 16, 64 tolps; taken: 6; 58 tolps left.\n"
              "Numbers left: 1 2 3 4 5 7 8 9 10 11 12 13 14 15 16\n"
              "You move, against perfect play, and you cannot win: every move loses.\n" +
                  QUESTION);
    const std::string wanted = "type a number from 1 to 16, or ? for the winning moves.\n";
    const std::pair<std::string, std::string> cases[] = {
        {"", "No answer: " + wanted},
        {" \t ", "No answer: " + wanted},
        {"abc", "'abc' is not a number: " + wanted},
        {"3x", "'3x' is not a number: " + wanted},
        {"- 3", "'- 3' is not a number: " + wanted},
        {"?!", "'?!' is not a number: " + wanted},
        {"0", "0 is not a number from 1 to 16.\n"},
        {"17", "17 is not a number from 1 to 16.\n"},
        {"-3", "-3 is not a number from 1 to 16.\n"},
        {"99999999999999999999", "99999999999999999999 is not a number from 1 to 16.\n"},
        {"6", "6 is taken already.\n"},
        {std::string(65, '4'), "That answer is too long: " + wanted},
        {"\x1b[2J4", "'\\x1b[2J4' holds a control character: " + wanted},
        {"4\r", "'4\\x0d' holds a control character: " + wanted},
        {std::string("4\0", 2), "'4\\x00' holds a control character: " + wanted},
    };
    for (const auto& [line, reason] : cases) {
        EXPECT_EQ(practice.answer(line), reason + QUESTION) << line;
    }
    EXPECT_FALSE(practice.over());
    // Blanks around a number, a plus sign and leading zeros are a number still.
    EXPECT_TRUE(
        practice.answer(" +016 ").starts_with("You take 16, 42 tolps left: it loses against perfect play.\n"
                                              "Perfect play takes "));
}

// A won position: a move that gives the win away is named and asked again,
// a winning one is played; the longest answer read is a number still.
TEST(PracticeTest, AWonPositionRefusesTheMoveThatGivesItAway) {
    Practice practice(16, {}, layered);
    EXPECT_TRUE(practice.start().ends_with("and you can win.\n" + QUESTION));
    EXPECT_EQ(practice.answer("3"), "3 gives the win away. Try another move.\n" + QUESTION);
    EXPECT_EQ(practice.answer("?"), "Winning moves: 6 8 9 11 12\n" + QUESTION);
    const std::string reply = practice.answer(std::string(63, '0') + "6");
    EXPECT_TRUE(reply.starts_with("You take 6, 58 tolps left: you keep the win.\nPerfect play takes "))
        << reply;
    EXPECT_NE(reply.find(" tolps left.\nNumbers left: "), std::string::npos) << reply;
    EXPECT_TRUE(reply.ends_with(QUESTION)) << reply;
}

// A position beyond the solver stops the practice, at the start or later,
// with nothing more said.
TEST(PracticeTest, APositionBeyondTheSolverStopsIt) {
    Practice beyond_at_start(10, {}, [](const analysis::Position&) { return std::nullopt; });
    EXPECT_EQ(beyond_at_start.start(), "");
    EXPECT_TRUE(beyond_at_start.over());
    EXPECT_TRUE(beyond_at_start.beyond());
    EXPECT_EQ(beyond_at_start.answer("1"), "");

    int solves = 0;
    Practice beyond_later(10, {},
                          [&](const analysis::Position& position) -> std::optional<analysis::Verdict> {
                              return ++solves == 1 ? layered(position) : std::nullopt;
                          });
    EXPECT_FALSE(beyond_later.start().empty());
    EXPECT_EQ(beyond_later.answer("?"), "Winning moves: none; every move loses.\n" + QUESTION);
    EXPECT_EQ(beyond_later.answer("1"), "");
    EXPECT_TRUE(beyond_later.over());
    EXPECT_TRUE(beyond_later.beyond());
}

}  // namespace
}  // namespace tolp::testing
